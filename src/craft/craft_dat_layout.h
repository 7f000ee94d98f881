#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/record_codec.h"
#include "model/craft_record.h"

namespace vorlan {

// The fields of a craft that CRAFT.DAT holds and the editor edits.
enum class CraftField {
    Type,
    Weapon1,
    Ammo1,
    Weapon2,
    Ammo2,
    Damage,
    Fuel,
    HomeBase,
    Status,
    Stores
};
using CraftRun = FieldRun<CraftField>;

// Hands `visit` the member of a craft that holds value `index` of a field; one place for both
// directions of the record codec.
template <class Craft, class Visit>
void CraftMember(Craft& craft, CraftField field, int index, Visit visit) {
    switch (field) {
        case CraftField::Type:
            return visit(craft.type);
        case CraftField::Weapon1:
            return visit(craft.weapon1);
        case CraftField::Ammo1:
            return visit(craft.ammo1);
        case CraftField::Weapon2:
            return visit(craft.weapon2);
        case CraftField::Ammo2:
            return visit(craft.ammo2);
        case CraftField::Damage:
            return visit(craft.damage);
        case CraftField::Fuel:
            return visit(craft.fuel);
        case CraftField::HomeBase:
            return visit(craft.homeBase);
        case CraftField::Status:
            return visit(craft.status);
        case CraftField::Stores:
            return visit(craft.stores[static_cast<std::size_t>(index)]);
    }
}

template <class Craft>
auto CraftMembers(Craft& craft) {
    return [&craft](CraftField field, int index, auto visit) {
        CraftMember(craft, field, index, visit);
    };
}

// One game's CRAFT.DAT record: its size, where each edited field lies, and the word that names
// where the craft flies to (0xFFFF at its base).
struct CraftDatLayout {
    int recordSize;
    int storesUsed;
    int destinationOffset;
    std::span<const CraftRun> runs;
};

const CraftDatLayout& CraftDatLayoutFor(int gameKind);

// Fifty records in both games.
inline constexpr int kCraftRecords = 50;
// The type byte of a record the games keep free. Types 5 and up are alien craft, which share the
// file: those records are never the editor's.
inline constexpr std::uint8_t kFreeCraftRecord = 0xFF;

// Whether a type byte names an X-Com craft.
constexpr bool IsXcomCraftType(std::uint8_t type) {
    return type < kCraftTypes;
}

// Reads the edited fields from one record image; a weapon byte outside 0..5 becomes "no weapon".
void DecodeCraftRecord(std::span<const std::uint8_t> record, int gameKind, TCraftTeil& craft);
// Patches the edited fields into a record image; every other byte keeps its value.
void EncodeCraftRecord(const TCraftTeil& craft, int gameKind, std::span<std::uint8_t> record);
// A record as the games leave a removed craft: the free mark and zeros.
void EncodeFreeCraftRecord(std::span<std::uint8_t> record);
// A record for a craft that was not in the file: its fields, at its base (destination 0xFFFF),
// every other byte zero.
void EncodeNewCraftRecord(const TCraftTeil& craft, int gameKind, std::span<std::uint8_t> record);
// The bytes of a kept craft's record the writer may change, relative to the record's start.
std::vector<ByteRange> CraftDatOwnedRanges(int gameKind);
// Where each value of a record lies, the destination word a new craft gets among them.
FileFields CraftDatFields(int gameKind);

}  // namespace vorlan
