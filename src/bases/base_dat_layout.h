#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/record_codec.h"
#include "model/base_record.h"

namespace vorlan {

// The edited fields of a base, in BASE.DAT and in the editor's own base file.
enum class BaseField { Layout, BuildDays, Staff1, Staff2, Stores };
using BaseRun = FieldRun<BaseField>;

// Hands `visit` the member of a base that holds value `index` of a field; one place for both
// directions of the record codec.
template <class Base, class Visit>
void BaseMember(Base& base, BaseField field, int index, Visit visit) {
    const auto at = static_cast<std::size_t>(index);
    switch (field) {
        case BaseField::Layout:
            return visit(base.layout[at]);
        case BaseField::BuildDays:
            return visit(base.buildDays[at]);
        case BaseField::Staff1:
            return visit(base.staff1);
        case BaseField::Staff2:
            return visit(base.staff2);
        case BaseField::Stores:
            return visit(base.stores[at]);
    }
}

// The codec's view of one base.
template <class Base>
auto BaseMembers(Base& base) {
    return
        [&base](BaseField field, int index, auto visit) { BaseMember(base, field, index, visit); };
}

// One game's BASE.DAT record: its size and where each edited field lies. Every byte no run and
// not the name covers is left alone.
struct BaseDatLayout {
    int recordSize;
    std::span<const BaseRun> runs;
    // Byte of stores word 0: the games number items by their stores word elsewhere too (a
    // transfer's item is one).
    int storesWordZero;
};

const BaseDatLayout& BaseDatLayoutFor(int gameKind);

// The name: read up to the first zero within the first 15 bytes; written as at most 15
// characters and a zero, which may fall on byte 15.
inline constexpr int kBaseDatNameBytes = 15;
inline constexpr int kBaseDatNameField = kBaseDatNameBytes + 1;

// The BASE.DAT stores word that stores entry `entry` edits, and back; none for an entry outside
// the game's entries or a word no entry edits.
std::optional<int> StoresWordOfEntry(int gameKind, int entry);
std::optional<int> StoresEntryOfWord(int gameKind, int word);

// Reads the edited fields (not the name) from one record image of recordSize bytes.
void DecodeBaseRecord(std::span<const std::uint8_t> record, int gameKind, TBasisTeil& base);
// Patches the name and the edited fields into a record image.
void EncodeBaseRecord(const TBasisTeil& base, int gameKind, std::span<std::uint8_t> record);
// The name held in the first bytes of a record image.
std::string DecodeBaseName(std::span<const std::uint8_t> record);
// A base name between the editor's Windows-1252 and the games' DOS codes for the umlauts, as
// soldier and save names are; the base file keeps its names in the games' codes too.
std::string BaseNameToGame(std::string name);
std::string BaseNameFromGame(std::string name);
// The bytes of a record the writer may change, relative to the record's start.
std::vector<ByteRange> BaseDatOwnedRanges(int gameKind);
// Where each value of a record lies, the name's whole field among them.
FileFields BaseDatFields(int gameKind);

}  // namespace vorlan
