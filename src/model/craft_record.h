#pragma once

#include <array>
#include <cstdint>

#include "model/transfer_record.h"

namespace vorlan {

// Craft types and weapon types are 0..4 and 0..5 in both games.
inline constexpr int kCraftTypes = 5;
inline constexpr int kCraftWeapons = 6;
// The stores entries a craft carries: UFO uses 0..44, TFTD 0..50.
inline constexpr int kCraftStoresEntries = 51;
// Type of a craft the user marked for removal; the next save clears its records.
inline constexpr std::int8_t kCraftRemoved = -1;
inline constexpr std::int8_t kNoWeapon = -1;

// One craft of CRAFT.DAT.
struct TCraftTeil {
    // Position in the list.
    std::int32_t number = 0;
    TransferId transfer = kNoTransfer;
    std::int16_t damage = 0;
    std::int16_t fuel = 0;
    std::int16_t ammo1 = 0;
    std::int16_t ammo2 = 0;
    // The LOC.DAT record of the craft's base; -1 while it is in transfer.
    std::int16_t homeBase = 0;
    std::int8_t weapon1 = kNoWeapon;
    std::int8_t weapon2 = kNoWeapon;
    std::int8_t type = 0;
    // As the file holds it: 0..4 have names, other values are kept.
    std::int8_t status = 0;
    std::array<std::uint8_t, kCraftStoresEntries> stores{};
    // Shown behind the type name; kept in byte 10 of the craft's LOC.DAT record.
    std::uint8_t craftNumber = 0;
    // Set on OriginalData's record of a craft added since the last save: the files do not hold
    // that craft yet, so the save must see it as new. Copies keep the flag of their target, so
    // "Originalwerte" brings back the added craft's values without turning it into a stand-in.
    bool placeholder = false;

    bool operator==(const TCraftTeil&) const = default;
};

inline void CopyRecordFields(TCraftTeil& target, const TCraftTeil& source) {
    const auto number = target.number;
    const bool placeholder = target.placeholder;
    target = source;
    target.number = number;
    target.placeholder = placeholder;
}

}  // namespace vorlan
