#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/transfer_record.h"

namespace vorlan {

// The soldier's values: entries 0..9 the initial time units, health, stamina, reactions,
// strength, firing and throwing accuracy, psionic strength, psionic skill and bravery; 10..16 and
// 19 the improvements of 0..6 and of bravery. 17 and 18 stay 0. Bravery and its improvement are
// kept in the editor's scale (multiples of 10), not as the games' codes.
inline constexpr int kSoldierStats = 20;
inline constexpr int kBraveryStat = 9;
inline constexpr int kBraveryGainStat = 19;
inline constexpr int kGainOffset = 10;

// The base of a soldier that is on its way to another base, and of one whose base is unknown.
inline constexpr std::int8_t kSoldierInTransfer = -2;
inline constexpr std::int8_t kSoldierBaseUnknown = -1;
inline constexpr std::int16_t kSoldierDead = -1;

// One soldier of SOLDIER.DAT; its number is its record in the file.
struct TSoldatTeil {
    std::int32_t number = 0;
    std::string name;  // Windows-1252
    // The LOC.DAT record of the craft the soldier is assigned to, -1 for none.
    std::int16_t craft = -1;
    TransferId transfer = kNoTransfer;
    std::int8_t base = 0;  // slot 0..7, kSoldierInTransfer or kSoldierBaseUnknown
    std::uint8_t armour = 0;
    std::uint8_t gender = 0;  // 0 male, 1 female
    std::uint8_t look = 0;    // 0..3
    std::uint8_t psiTraining = 0;
    std::int16_t rank = 0;  // 0..5, kSoldierDead
    std::int16_t missions = 0;
    std::int16_t kills = 0;
    std::int16_t recovery = 0;  // days
    std::array<std::uint8_t, kSoldierStats> stats{};
    // TFTD keeps the LOC.DAT record of the base a soldier is being moved to in its record too;
    // 0 while the soldier is not moved.
    std::uint8_t moveDestination = 0;

    bool operator==(const TSoldatTeil&) const = default;
};

}  // namespace vorlan
