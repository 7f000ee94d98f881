/*
 * Describes where the edited craft fields lie in one CRAFT.DAT record for two game kinds, and
 * converts between record bytes and a TCraftTeil through the generic run codec. gameKind 0 selects
 * the first layout; any other value selects the second. A run names a field, a byte offset and a
 * width. Stores runs add a count and the first stores index they fill, so scattered byte blocks
 * fill one stores array.
 */
#include "craft/craft_dat_layout.h"

#include <algorithm>
#include <array>

namespace vorlan {

namespace {

using F = CraftField;
using W = Width;

// UFO keeps the craft's stores in item order, with gaps for items a craft cannot carry.
constexpr std::array kUfoRuns{
    CraftRun{F::Type, 0, W::I8},
    CraftRun{F::Weapon1, 1, W::I8},
    CraftRun{F::Ammo1, 2, W::I16},
    CraftRun{F::Weapon2, 5, W::I8},
    CraftRun{F::Ammo2, 6, W::I16},
    CraftRun{F::Damage, 10, W::I16},
    CraftRun{F::Fuel, 24, W::I16},
    CraftRun{F::HomeBase, 26, W::I16},
    CraftRun{F::Status, 42, W::I8},
    CraftRun{F::Stores, 44, W::U8, 33, 0},
    CraftRun{F::Stores, 83, W::U8, 11, 33},
    CraftRun{F::Stores, 95, W::U8, 1, 44},
};

// TFTD keeps the three Gauss weapons' clips (entries 22, 24, 26 of the list, each behind its
// weapon) at the end of the stores block.
constexpr std::array kTftdRuns{
    CraftRun{F::Type, 0, W::I8},
    CraftRun{F::Weapon1, 1, W::I8},
    CraftRun{F::Ammo1, 2, W::I16},
    CraftRun{F::Weapon2, 5, W::I8},
    CraftRun{F::Stores, 6, W::U8, 22, 0},
    CraftRun{F::Stores, 28, W::U8, 1, 23},
    CraftRun{F::Stores, 29, W::U8, 1, 25},
    CraftRun{F::Stores, 30, W::U8, 12, 27},
    CraftRun{F::Stores, 45, W::U8, 11, 39},
    CraftRun{F::Stores, 57, W::U8, 1, 50},
    CraftRun{F::Stores, 58, W::U8, 1, 22},
    CraftRun{F::Stores, 59, W::U8, 1, 24},
    CraftRun{F::Stores, 60, W::U8, 1, 26},
    CraftRun{F::Ammo2, 62, W::I16},
    CraftRun{F::Damage, 66, W::I16},
    CraftRun{F::Fuel, 80, W::I16},
    CraftRun{F::HomeBase, 82, W::I16},
    CraftRun{F::Status, 98, W::I8},
};

// Record size 104, 45 stores entries (33 + 11 + 1) and destination at 16. In the second layout,
// Ammo2 and everything after it, destination included, lie 56 bytes later, and its runs fill 51
// stores entries.
constexpr CraftDatLayout kUfoLayout{104, 45, 16, kUfoRuns};
constexpr CraftDatLayout kTftdLayout{110, 51, 72, kTftdRuns};

// Any weapon byte outside 0..kCraftWeapons-1 becomes kNoWeapon.
std::int8_t KnownWeapon(std::int8_t weapon) {
    return weapon >= 0 && weapon < kCraftWeapons ? weapon : kNoWeapon;
}

}  // namespace

const CraftDatLayout& CraftDatLayoutFor(int gameKind) {
    return gameKind == 0 ? kUfoLayout : kTftdLayout;
}

void DecodeCraftRecord(std::span<const std::uint8_t> record, int gameKind, TCraftTeil& craft) {
    DecodeRuns(record, CraftDatLayoutFor(gameKind).runs, CraftMembers(craft));
    craft.weapon1 = KnownWeapon(craft.weapon1);
    craft.weapon2 = KnownWeapon(craft.weapon2);
}

void EncodeCraftRecord(const TCraftTeil& craft, int gameKind, std::span<std::uint8_t> record) {
    EncodeRuns(record, CraftDatLayoutFor(gameKind).runs, CraftMembers(craft));
}

// Offset 0 holds the Type byte in both layouts, so the free mark lands there. An empty span stays
// untouched.
void EncodeFreeCraftRecord(std::span<std::uint8_t> record) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    if (!record.empty()) record[0] = kFreeCraftRecord;
}

// Zeroing first leaves every byte outside the runs zero. The destination word, which no run
// covers, is written last.
void EncodeNewCraftRecord(const TCraftTeil& craft, int gameKind, std::span<std::uint8_t> record) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    EncodeCraftRecord(craft, gameKind, record);
    WriteLittle(record, CraftDatLayoutFor(gameKind).destinationOffset, std::uint16_t{0xFFFF});
}

// Unlike CraftDatOwnedRanges, this list includes the two destination bytes. Only a new record
// writes them; a kept record keeps the file's destination.
FileFields CraftDatFields(int gameKind) {
    const CraftDatLayout& layout = CraftDatLayoutFor(gameKind);
    FileFields fields{layout.recordSize, FieldRanges(layout.runs)};
    fields.fields.push_back({layout.destinationOffset, layout.destinationOffset + 2});
    return fields;
}

std::vector<ByteRange> CraftDatOwnedRanges(int gameKind) {
    return RunRanges(CraftDatLayoutFor(gameKind).runs);
}

}  // namespace vorlan
