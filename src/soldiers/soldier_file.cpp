#include "soldiers/soldier_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "bases/base_list.h"
#include "format/record_codec.h"
#include "text/text_table.h"
#include "text/umlauts.h"

namespace vorlan {

namespace {

constexpr int kUnnamedSoldier = 14;  // ResTable

// A record as the file holds it: the base as its LOC.DAT word and bravery as the games' codes in
// stats 9 and 19. Reading and writing convert between this and the soldier.
struct SoldierWire {
    std::int16_t rank = 0;
    std::uint16_t baseWord = 0;
    std::int16_t craft = 0, missions = 0, kills = 0, recovery = 0;
    std::array<std::uint8_t, kSoldierStats> stats{};
    std::uint8_t armour = 0, gender = 0, look = 0, psiTraining = 0, moveDestination = 0;
};

enum class SoldierField {
    Rank,
    BaseWord,
    Craft,
    Missions,
    Kills,
    Recovery,
    Stats,
    Armour,
    Gender,
    Look,
    PsiTraining,
    MoveDestination
};
using SoldierRun = FieldRun<SoldierField>;
using F = SoldierField;
using W = Width;

// Improvements of psionic strength and skill (17, 18) are nowhere in the files.
constexpr std::array kUfoRuns{
    SoldierRun{F::Rank, 0, W::I16},         SoldierRun{F::BaseWord, 2, W::U16},
    SoldierRun{F::Craft, 4, W::I16},        SoldierRun{F::Missions, 8, W::I16},
    SoldierRun{F::Kills, 10, W::I16},       SoldierRun{F::Recovery, 12, W::I16},
    SoldierRun{F::Stats, 42, W::U8, 7, 0},  SoldierRun{F::Stats, 50, W::U8, 2, 7},
    SoldierRun{F::Stats, 52, W::U8, 1, 9},  SoldierRun{F::Stats, 53, W::U8, 7, 10},
    SoldierRun{F::Stats, 61, W::U8, 1, 19}, SoldierRun{F::Armour, 62, W::U8},
    SoldierRun{F::PsiTraining, 64, W::U8},  SoldierRun{F::Gender, 66, W::U8},
    SoldierRun{F::Look, 67, W::U8},
};

constexpr std::array kTftdRuns{
    SoldierRun{F::Stats, 1, W::U8, 1, 10},     SoldierRun{F::PsiTraining, 2, W::U8},
    SoldierRun{F::Stats, 4, W::U8, 1, 11},     SoldierRun{F::Stats, 5, W::U8, 1, 14},
    SoldierRun{F::BaseWord, 6, W::U16},        SoldierRun{F::Craft, 8, W::I16},
    SoldierRun{F::Rank, 10, W::I16},           SoldierRun{F::Kills, 14, W::I16},
    SoldierRun{F::Recovery, 16, W::I16},       SoldierRun{F::Missions, 18, W::I16},
    SoldierRun{F::MoveDestination, 22, W::U8}, SoldierRun{F::Stats, 23, W::U8, 2, 12},
    SoldierRun{F::Stats, 25, W::U8, 1, 15},    SoldierRun{F::Stats, 26, W::U8, 3, 0},
    SoldierRun{F::Stats, 29, W::U8, 1, 6},     SoldierRun{F::Armour, 30, W::U8},
    SoldierRun{F::Gender, 31, W::U8},          SoldierRun{F::Look, 32, W::U8},
    SoldierRun{F::Stats, 33, W::U8, 1, 5},     SoldierRun{F::Stats, 34, W::U8, 1, 4},
    SoldierRun{F::Stats, 62, W::U8, 1, 19},    SoldierRun{F::Stats, 63, W::U8, 1, 16},
    SoldierRun{F::Stats, 64, W::U8, 1, 9},     SoldierRun{F::Stats, 65, W::U8, 1, 8},
    SoldierRun{F::Stats, 67, W::U8, 1, 7},     SoldierRun{F::Stats, 69, W::U8, 1, 3},
};

struct SoldierLayout {
    int recordSize;
    std::span<const SoldierRun> runs;
    int nameOffset;
    // The games' name field; the editor writes at most 20 characters into it.
    int nameField;
    // The rank word and the initial health byte, which tell a nameless soldier from an empty
    // record.
    int rankOffset;
    int healthOffset;
};

constexpr SoldierLayout kUfoLayout{68, kUfoRuns, 16, 21, 0, 43};
constexpr SoldierLayout kTftdLayout{70, kTftdRuns, 35, 21, 10, 27};

const SoldierLayout& LayoutFor(int gameKind) {
    return gameKind == 0 ? kUfoLayout : kTftdLayout;
}

template <class Wire, class Visit>
void SoldierMember(Wire& wire, SoldierField field, int index, Visit visit) {
    switch (field) {
        case F::Rank:
            return visit(wire.rank);
        case F::BaseWord:
            return visit(wire.baseWord);
        case F::Craft:
            return visit(wire.craft);
        case F::Missions:
            return visit(wire.missions);
        case F::Kills:
            return visit(wire.kills);
        case F::Recovery:
            return visit(wire.recovery);
        case F::Stats:
            return visit(wire.stats[static_cast<std::size_t>(index)]);
        case F::Armour:
            return visit(wire.armour);
        case F::Gender:
            return visit(wire.gender);
        case F::Look:
            return visit(wire.look);
        case F::PsiTraining:
            return visit(wire.psiTraining);
        case F::MoveDestination:
            return visit(wire.moveDestination);
    }
}

template <class Wire>
auto SoldierMembers(Wire& wire) {
    return [&wire](SoldierField field, int index, auto visit) {
        SoldierMember(wire, field, index, visit);
    };
}

// The first bytes of a name the games accept. A name that starts with any other byte (a space,
// a control code) marks the end of the soldier list. The games and this editor write the German
// umlauts with their DOS codes, so those start names too.
constexpr std::string_view kNameStarts =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "\xDF?!\"\xA7$%&/()=\xB4`\xB2\xB3{[]}\\\xB0^#'-.,;:_\xF6\xE4\xFC+\xD6\xC4\xDC*<>|"
    "\x8E\x99\x9A\x84\x94\x81\x9E";

std::int64_t RecordStart(int gameKind, int record) {
    return static_cast<std::int64_t>(record) * LayoutFor(gameKind).recordSize;
}

void DecodeSoldier(std::span<const std::uint8_t> record, const Session& session,
                   TSoldatTeil& soldier) {
    const SoldierLayout& layout = LayoutFor(session.GameKind);
    SoldierWire wire;
    DecodeRuns(record, layout.runs, SoldierMembers(wire));
    std::string name =
        DecodeName(record.subspan(static_cast<std::size_t>(layout.nameOffset), kSoldierNameLength));
    ConvertUmlautsToWindows(name);
    soldier.name = std::move(name);
    soldier.rank = wire.rank;
    // A short LOC.DAT still places the bases it reaches, as on the bases tab.
    soldier.base = BaseSlotOfWord(session.CurrentData, session.FileFound[kLocDat], wire.baseWord);
    soldier.craft = wire.craft;
    soldier.missions = wire.missions;
    soldier.kills = wire.kills;
    soldier.recovery = wire.recovery;
    soldier.stats = wire.stats;
    soldier.stats[17] = 0;
    soldier.stats[18] = 0;
    const int code = wire.stats[kBraveryStat];
    soldier.stats[kBraveryStat] = static_cast<std::uint8_t>(BraveryOfCode(code));
    soldier.stats[kBraveryGainStat] =
        static_cast<std::uint8_t>(BraveryGainOfCode(wire.stats[kBraveryGainStat], code));
    soldier.armour = wire.armour;
    soldier.gender = wire.gender;
    soldier.look = wire.look;
    soldier.psiTraining = wire.psiTraining;
    soldier.moveDestination = wire.moveDestination;
}

void EncodeSoldier(const TSoldatTeil& soldier, const Session& session, const TSpielDaten& data,
                   std::span<std::uint8_t> record) {
    const SoldierLayout& layout = LayoutFor(session.GameKind);
    // Starting from the file's own values keeps the base word of a soldier whose base is unknown.
    SoldierWire wire;
    DecodeRuns(record, layout.runs, SoldierMembers(wire));
    wire.rank = soldier.rank;
    wire.baseWord = BaseWordOfSlot(data, soldier.base).value_or(wire.baseWord);
    wire.craft = soldier.craft;
    wire.missions = soldier.missions;
    wire.kills = soldier.kills;
    wire.recovery = soldier.recovery;
    wire.stats = soldier.stats;
    wire.stats[kBraveryStat] =
        static_cast<std::uint8_t>(BraveryCodeOf(soldier.stats[kBraveryStat]));
    wire.stats[kBraveryGainStat] =
        static_cast<std::uint8_t>(BraveryGainCodeOf(soldier.stats[kBraveryGainStat]));
    wire.armour = soldier.armour;
    wire.gender = soldier.gender;
    wire.look = soldier.look;
    wire.psiTraining = soldier.psiTraining;
    wire.moveDestination = soldier.moveDestination;
    EncodeRuns(record, layout.runs, SoldierMembers(wire));

    std::string name = soldier.name;
    ConvertUmlautsToDos(name);
    const auto field = record.subspan(static_cast<std::size_t>(layout.nameOffset),
                                      static_cast<std::size_t>(layout.nameField));
    // A name the record holds already stays as it is, down to what lies behind it; the save then
    // sees a new name wherever its bytes differ, its terminator included.
    if (DecodeName(field.first(kSoldierNameLength)) == name.substr(0, kSoldierNameLength)) return;
    // UFO pads its name with zeros; TFTD ends it with one zero and keeps the bytes behind it.
    // Either way a name of full length gets its zero in the field's 21st byte, so no old character
    // shows behind it.
    if (session.GameKind == 0) std::fill_n(field.begin(), kSoldierNameLength, std::uint8_t{0});
    EncodeName(name, field, kSoldierNameLength);
}

}  // namespace

int SoldierRecordSize(int gameKind) {
    return LayoutFor(gameKind).recordSize;
}

bool SoldierCountsInFile(const TSoldatTeil& soldier) {
    std::string name = soldier.name.substr(0, kSoldierNameLength);
    ConvertUmlautsToDos(name);
    if (!name.empty() && name.front() != '\0')
        return kNameStarts.find(name.front()) != std::string_view::npos;
    // The byte the file keeps at the health offset is stat 1 in both games.
    return soldier.rank != kSoldierDead || soldier.stats[1] != 0;
}

bool SoldierRecordInUse(std::span<const std::uint8_t> record, int gameKind) {
    const SoldierLayout& layout = LayoutFor(gameKind);
    if (record.size() < static_cast<std::size_t>(layout.recordSize)) return false;
    const std::uint8_t first = record[static_cast<std::size_t>(layout.nameOffset)];
    if (first != 0) return kNameStarts.find(static_cast<char>(first)) != std::string_view::npos;
    const auto rank = ReadLittle<std::uint16_t>(record, layout.rankOffset).value_or(0xFFFF);
    return rank != 0xFFFF || record[static_cast<std::size_t>(layout.healthOffset)] != 0;
}

int BraveryOfCode(int code) {
    return (11 - std::min(code, 11)) * 10;
}

int BraveryGainOfCode(int gainCode, int code) {
    return std::min(gainCode, std::min(code, 11) + 14) * 10;
}

int BraveryCodeOf(int bravery) {
    return 11 - bravery / 10;
}

int BraveryGainCodeOf(int gain) {
    return gain / 10;
}

std::int8_t BaseSlotOfWord(const TSpielDaten& data, bool locationsRead, std::uint16_t word) {
    if (!locationsRead) return kSoldierBaseUnknown;
    if (word == 0xFFFF) return kSoldierInTransfer;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (BaseExists(data, slot) && data.BaseLoc[static_cast<std::size_t>(slot)] == word)
            return static_cast<std::int8_t>(slot);
    }
    return kSoldierBaseUnknown;
}

std::optional<std::uint16_t> BaseWordOfSlot(const TSpielDaten& data, std::int8_t base) {
    if (base == kSoldierInTransfer) return 0xFFFF;
    if (base < 0 || base >= kBaseSlots) return std::nullopt;
    // A slot without a base (0xFF) widens to 0xFFFF, as the games write "no base".
    return static_cast<std::uint16_t>(
        static_cast<std::int8_t>(data.BaseLoc[static_cast<std::size_t>(base)]));
}

void ReadSoldierFile(Session& session, const FileImage* image) {
    TSoldat& soldiers = session.CurrentData.Soldiers;
    soldiers.Clear();
    if (image == nullptr) return;
    const int size = SoldierRecordSize(session.GameKind);
    const std::string unnamed = GetTextFmt(*session.ResTable, kUnnamedSoldier);
    for (int i = 0; i < kSoldierRecords; ++i) {
        const auto record = image->Slice(RecordStart(session.GameKind, i), size);
        if (!SoldierRecordInUse(record, session.GameKind)) return;
        TSoldatTeil* soldier = soldiers.Append(unnamed);
        if (soldier == nullptr) {
            session.HideTab(kTabSoldier);
            return;
        }
        DecodeSoldier(record, session, *soldier);
    }
}

bool WriteSoldierFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kSoldierDat);
    if (image == nullptr) return false;
    const int size = SoldierRecordSize(session.GameKind);
    for (const auto& soldier : data.Soldiers.Records()) {
        const auto record = image->Slice(RecordStart(session.GameKind, soldier->number), size);
        if (record.empty()) return false;
        EncodeSoldier(*soldier, session, data, record);
    }
    return true;
}

void LinkSoldierTransfers(Session& session) {
    TSpielDaten& data = session.CurrentData;
    for (const auto& soldier : data.Soldiers.Records()) soldier->transfer = kNoTransfer;
    for (const auto& transfer : data.Transfers.Records()) {
        if (transfer->kind != kTransferSoldier) continue;
        TSoldatTeil* soldier = data.Soldiers.Find(transfer->reference);
        if (soldier != nullptr) soldier->transfer = transfer->id;
    }
}

FileFields SoldierFields(int gameKind) {
    const SoldierLayout& layout = LayoutFor(gameKind);
    FileFields fields{layout.recordSize, FieldRanges(layout.runs)};
    fields.fields.push_back({layout.nameOffset, layout.nameOffset + layout.nameField});
    return fields;
}

std::vector<ByteRange> SoldierOwnedRanges(int gameKind) {
    const SoldierLayout& layout = LayoutFor(gameKind);
    std::vector<ByteRange> ranges = RunRanges(layout.runs);
    ranges.push_back({layout.nameOffset, layout.nameOffset + layout.nameField});
    return ranges;
}

}  // namespace vorlan
