/*
 * Holds each game's BASE.DAT record layout as tables of runs, and maps between editor stores
 * entries and the games' stores words. The generic run codec reads and writes the runs through
 * BaseMembers. The name is coded separately in the first 16 bytes, which BaseDatFields and
 * BaseDatOwnedRanges add to the ranges the runs give.
 */
#include "bases/base_dat_layout.h"

#include <algorithm>
#include <array>

#include "text/umlauts.h"

namespace vorlan {

namespace {

using F = BaseField;
using W = Width;

// UFO keeps stores word w at byte 96 + 2w. Words 43..48, 62..64 and 76..79 hold nothing the editor
// shows, so the stores list skips them.
constexpr std::array kUfoRuns{
    BaseRun{F::Layout, 22, W::I8, 36},       BaseRun{F::BuildDays, 58, W::U8, 36},
    BaseRun{F::Staff1, 94, W::U8},           BaseRun{F::Staff2, 95, W::U8},
    BaseRun{F::Stores, 96, W::I16, 43, 0},   BaseRun{F::Stores, 194, W::I16, 13, 43},
    BaseRun{F::Stores, 226, W::I16, 11, 56}, BaseRun{F::Stores, 256, W::I16, 16, 67},
};

// TFTD keeps stores word w at byte 16 + 2w. The stores list puts each Gauss clip (words 62, 63,
// 64) right after its weapon, and the corpses (65..75) and the artefacts from word 80 on follow
// the alien weapons. Words 46..48, 76..79 and 98..100 are never touched.
constexpr std::array kTftdRuns{
    BaseRun{F::Stores, 16, W::I16, 32, 0},   BaseRun{F::Stores, 80, W::I16, 1, 33},
    BaseRun{F::Stores, 82, W::I16, 1, 35},   BaseRun{F::Stores, 84, W::I16, 12, 37},
    BaseRun{F::Stores, 114, W::I16, 13, 49}, BaseRun{F::Stores, 140, W::I16, 1, 32},
    BaseRun{F::Stores, 142, W::I16, 1, 34},  BaseRun{F::Stores, 144, W::I16, 1, 36},
    BaseRun{F::Stores, 146, W::I16, 11, 62}, BaseRun{F::Stores, 176, W::I16, 18, 73},
    BaseRun{F::Layout, 218, W::I8, 36},      BaseRun{F::BuildDays, 254, W::U8, 36},
    BaseRun{F::Staff1, 290, W::U8},          BaseRun{F::Staff2, 291, W::U8},
};

constexpr BaseDatLayout kUfoLayout{292, kUfoRuns, 96};
constexpr BaseDatLayout kTftdLayout{296, kTftdRuns, 16};

}  // namespace

const BaseDatLayout& BaseDatLayoutFor(int gameKind) {
    // Game kind 0 is UFO; every other value gets the TFTD layout.
    return gameKind == 0 ? kUfoLayout : kTftdLayout;
}

std::optional<int> StoresWordOfEntry(int gameKind, int entry) {
    if (entry < 0 || entry >= UsedStoresEntries(gameKind)) return std::nullopt;
    const BaseDatLayout& layout = BaseDatLayoutFor(gameKind);
    for (const BaseRun& run : layout.runs) {
        if (run.field != BaseField::Stores || entry < run.first || entry >= run.first + run.count)
            continue;
        // The result is the word of the run's first byte plus the entry's place in the run. UFO
        // entry 45 falls in the run at byte 194 starting at entry 43, giving (194 − 96) / 2 + 2 =
        // 51. TFTD entry 32 gives (140 − 16) / 2 = 62.
        return (run.offset - layout.storesWordZero) / 2 + entry - run.first;
    }
    return std::nullopt;
}

std::optional<int> StoresEntryOfWord(int gameKind, int word) {
    // Every used entry is tried in turn, and the first that maps to the word wins.
    for (int entry = 0; entry < UsedStoresEntries(gameKind); ++entry) {
        if (StoresWordOfEntry(gameKind, entry) == word) return entry;
    }
    return std::nullopt;
}

void DecodeBaseRecord(std::span<const std::uint8_t> record, int gameKind, TBasisTeil& base) {
    DecodeRuns(record, BaseDatLayoutFor(gameKind).runs, BaseMembers(base));
}

void EncodeBaseRecord(const TBasisTeil& base, int gameKind, std::span<std::uint8_t> record) {
    // The name is converted to the games' codes and written into the first 16 bytes before the
    // runs.
    EncodeName(BaseNameToGame(base.name), record.first(kBaseDatNameField), kBaseDatNameBytes);
    EncodeRuns(record, BaseDatLayoutFor(gameKind).runs, BaseMembers(base));
}

std::string DecodeBaseName(std::span<const std::uint8_t> record) {
    return BaseNameFromGame(
        DecodeName(record.first(std::min<std::size_t>(record.size(), kBaseDatNameBytes))));
}

std::string BaseNameToGame(std::string name) {
    ConvertUmlautsToDos(name);
    return name;
}

std::string BaseNameFromGame(std::string name) {
    ConvertUmlautsToWindows(name);
    return name;
}

FileFields BaseDatFields(int gameKind) {
    const BaseDatLayout& layout = BaseDatLayoutFor(gameKind);
    FileFields fields{layout.recordSize, FieldRanges(layout.runs)};
    // No run covers the name field, bytes 0 to 15, so it is added by hand.
    fields.fields.push_back({0, kBaseDatNameField});
    return fields;
}

std::vector<ByteRange> BaseDatOwnedRanges(int gameKind) {
    std::vector<ByteRange> ranges = RunRanges(BaseDatLayoutFor(gameKind).runs);
    ranges.push_back({0, kBaseDatNameField});
    return ranges;
}

}  // namespace vorlan
