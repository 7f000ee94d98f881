/*
 * Checks how SOLDIER.DAT is read into the session and written back, for both games. It covers how
 * every field reads, that a save without edits writes nothing, and that a save touches only bytes
 * inside SoldierOwnedRanges. It also covers where the soldier list ends, the bravery code
 * conversions, how names are stored and cut, soldier transfers linked by record number, and bases
 * resolved through LOC.DAT. SoldierSlot and Veteran describe the slot. SoldierSlotFixture opens it
 * and reads the file back through Snapshot, so tests can compare raw bytes before and after a
 * save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "globals/global_files.h"
#include "session_fixture.h"
#include "soldiers/soldier_file.h"

namespace vorlan {
namespace {

using testing::BaseDescription;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;
using testing::SoldierDescription;

// Bases in slots 0 (LOC.DAT record 4) and 3 (record 9).
SlotDescription SoldierSlot(int game, std::vector<SoldierDescription> soldiers) {
    SlotDescription slot;
    slot.gameKind = game;
    // Location record 4 maps to slot 0 and record 9 to slot 3, so a soldier with base 9 reads as
    // base 3.
    slot.bases = {BaseDescription{0, 4, {}}, BaseDescription{3, 9, {}}};
    slot.bases[0].base.name = "Nord";
    slot.bases[1].base.name = "Sued";
    slot.soldiers = std::move(soldiers);
    return slot;
}

SoldierDescription Veteran() {
    SoldierDescription s;
    s.name = "Anna Schmidt";
    s.rank = 3;
    s.base = 9;
    s.craft = 12;
    s.missions = 14;
    s.kills = 22;
    s.recoveryDays = 5;
    s.armour = 2;
    s.gender = 1;
    s.look = 3;
    s.psiTraining = 1;
    s.initial = {55, 33, 61, 47, 29, 66, 71};
    s.gain = {4, 5, 6, 7, 8, 9, 10};
    s.psiStrength = 77;
    s.psiSkill = 12;
    s.braveryCode = 3;
    // Bravery code 3 reads as 80, and improvement code 2 reads as 20.
    s.braveryGainCode = 2;
    return s;
}

struct SoldierSlotFixture {
    SoldierSlotFixture(int game, std::vector<SoldierDescription> soldiers) : f(game) {
        folder = f.AddSlot(SoldierSlot(game, std::move(soldiers)));
        f.session.OpenSaveSlot(1);
    }
    std::string File() const { return Snapshot(folder).at("SOLDIER.DAT"); }
    TSoldatTeil& Soldier(int i) { return *f.session.CurrentData.Soldiers.Find(i); }
    SessionFixture f;
    std::filesystem::path folder;
};

// Returns true when an offset within one record lies in a half-open range the writer owns.
bool Owned(int game, int offset) {
    const auto ranges = SoldierOwnedRanges(game);
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const ByteRange& r) { return offset >= r.begin && offset < r.end; });
}

TEST(SoldierFile, ReadsEveryFieldAndWritesOnlyOwnedBytesBack) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SoldierDescription inTransfer = Veteran();
        inTransfer.name = "Bert";
        inTransfer.base = -1;
        SoldierDescription lost = Veteran();
        lost.name = "Carl";
        lost.base = 30;  // no base has this location
        SoldierSlotFixture slot(game, {Veteran(), inTransfer, lost});
        ASSERT_EQ(slot.f.session.CurrentData.Soldiers.Count(), 3);
        const TSoldatTeil& s = slot.Soldier(0);
        EXPECT_EQ(s.name, "Anna Schmidt");
        // Base 9 resolves to slot 3, and recoveryDays arrives as recovery.
        EXPECT_EQ(std::vector<int>({s.rank, s.base, s.craft, s.missions, s.kills, s.recovery,
                                    s.armour, s.gender, s.look, s.psiTraining}),
                  std::vector<int>({3, 3, 12, 14, 22, 5, 2, 1, 3, 1}));
        // Entries 0..6 are the initial values and 7 and 8 the psi strength and skill. Entry 9 is
        // bravery from code 3, entries 10..16 are the improvements, 17 and 18 are 0, and 19 is the
        // bravery improvement from code 2.
        EXPECT_EQ(std::vector<int>(s.stats.begin(), s.stats.end()),
                  std::vector<int>({55, 33, 61, 47, 29, 66, 71, 77, 12, 80,  //
                                    4,  5,  6,  7,  8,  9,  10, 0,  0,  20}));
        // A file base of -1 reads as -2. Location 30, which no base has, reads as -1.
        EXPECT_EQ(slot.Soldier(1).base, -2);
        EXPECT_EQ(slot.Soldier(2).base, -1);

        const std::string before = slot.File();
        slot.f.session.SaveAllFiles();
        EXPECT_EQ(slot.File(), before) << "a save without edits writes nothing";

        // Every field of every soldier changed: only the owned bytes of the three records move,
        // and the unknown base keeps its word.
        for (int i = 0; i < 3; ++i) {
            TSoldatTeil& edit = slot.Soldier(i);
            edit.name = "Zoe";
            edit.rank = 5;
            edit.craft = -1;
            edit.missions = 300;
            edit.kills = 1000;
            edit.recovery = 0;
            edit.armour = 1;
            edit.gender = 0;
            edit.look = 1;
            edit.psiTraining = 0;
            for (int k = 0; k < 20; ++k) edit.stats[k] = static_cast<std::uint8_t>(100 + k);
            edit.stats[9] = 40;
            edit.stats[19] = 70;
        }
        // Soldier 0 moves to slot 0, which must be written as location 4.
        slot.Soldier(0).base = 0;
        ASSERT_TRUE(slot.f.session.SaveAllFiles());
        const std::string after = slot.File();
        const int size = SoldierRecordSize(game);
        ASSERT_EQ(after.size(), before.size());
        // Every changed byte must lie inside the first three records and, taken modulo the record
        // size, inside an owned range.
        for (const auto& [begin, end] : testing::ChangedRanges(before, after)) {
            for (auto at = begin; at < end; ++at) {
                EXPECT_LT(at, 3 * size);
                EXPECT_TRUE(Owned(game, static_cast<int>(at % size))) << "byte " << at;
            }
        }
        // The base word is little-endian, at offset 2 in UFO records and 6 in TFTD records.
        const int baseWord = game == 0 ? 2 : 6;
        EXPECT_EQ(testing::LittleEndianAt<std::uint16_t>(after, baseWord), 4);
        // The in-transfer soldier is written as 0xFFFF, and the unknown base keeps its location
        // 30.
        EXPECT_EQ(testing::LittleEndianAt<std::uint16_t>(after, size + baseWord), 0xFFFF);
        EXPECT_EQ(testing::LittleEndianAt<std::uint16_t>(after, 2 * size + baseWord), 30);

        slot.f.session.LoadAllFiles();
        const TSoldatTeil& reread = slot.Soldier(1);
        EXPECT_EQ(reread.name, "Zoe");
        EXPECT_EQ(reread.missions, 300);
        EXPECT_EQ(reread.stats[9], 40);
        EXPECT_EQ(reread.stats[19], 70);
        // Entry 16 keeps the 116 set above.
        EXPECT_EQ(reread.stats[16], 116);
        EXPECT_EQ(reread.stats[17], 0) << "the psionic improvements are never stored";
    }
}

TEST(SoldierFile, TheFirstRecordWithoutASoldierEndsTheList) {
    struct Case {
        const char* what;
        std::string name;
        std::int16_t rank;
        std::uint8_t health;
        int count;
    };
    // A first byte of 0xC4 or 0xDF keeps the record counted, while a leading space ends the list
    // at one soldier. A nameless record still counts if it has a rank other than -1 or has health.
    // With rank -1 and no health it ends the list.
    const std::vector<Case> cases{
        {"umlaut first", "\xC4nne", 0, 30, 3}, {"sharp s first", "\xDF", 0, 30, 3},
        {"space first", " Paul", 0, 30, 1},    {"no name, a rank", "", 0, 0, 3},
        {"no name, health", "", -1, 30, 3},    {"no name, dead, no health", "", -1, 0, 1},
    };
    for (int game : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " game " + std::to_string(game));
            SoldierDescription odd = Veteran();
            odd.name = c.name;
            odd.rank = c.rank;
            odd.initial[1] = c.health;
            SoldierSlotFixture slot(game, {Veteran(), odd, Veteran()});
            EXPECT_EQ(slot.f.session.CurrentData.Soldiers.Count(), c.count);
            // Only named cases that were counted check that the name reads back unchanged.
            if (c.count == 3 && !c.name.empty()) {
                EXPECT_EQ(slot.Soldier(1).name, c.name);
            }
        }
    }
}

TEST(SoldierFile, BraveryCodesConvertBothWays) {
    struct Case {
        int code, gainCode, bravery, gain;
    };
    // Bravery is 110 - 10*code, floored at 0, so code 14 gives 0. Its improvement is 10*gainCode,
    // capped so the sum stays at 250: code 3 with gain code 30 turns 300 into 170. The back
    // conversions give min(code, 11) and gain/10.
    const std::vector<Case> cases{
        {3, 2, 80, 20}, {0, 0, 110, 0}, {11, 30, 0, 250}, {14, 0, 0, 0}, {3, 30, 80, 170}};
    for (const Case& c : cases) {
        EXPECT_EQ(BraveryOfCode(c.code), c.bravery) << c.code;
        EXPECT_EQ(BraveryGainOfCode(c.gainCode, c.code), c.gain) << c.code << "/" << c.gainCode;
        EXPECT_EQ(BraveryCodeOf(c.bravery), std::min(c.code, 11));
        EXPECT_EQ(BraveryGainCodeOf(c.gain), c.gain / 10);
    }
}

TEST(SoldierFile, NamesOfFiveAndTwentyCharactersInBothGames) {
    struct Case {
        int game;
        std::string name;
        int offset;
        // The bytes from the name's offset on after the save; '?' keeps the old byte.
        std::string want;
    };
    // Before the reload, the 21 bytes from the name offset are overwritten with 'X'.
    const std::string old = "XXXXXXXXXXXXXXXXXXXXX";
    const std::string zeros15(15, '\0');
    // UFO names start at byte 16 and TFTD names at byte 35. UFO pads the rest of the 20 bytes with
    // zeros. TFTD writes one zero and leaves the old bytes after it. A 26-character name is cut to
    // 20 plus a zero, and 0xF6 is written as 0x94.
    const std::vector<Case> cases{
        {0, "K\xF6nig", 16, std::string("K\x94nig") + zeros15 + "?"},
        {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 16, std::string("ABCDEFGHIJKLMNOPQRST") + '\0'},
        {1, "K\xF6nig", 35, std::string("K\x94nig") + '\0' + "???????????????"},
        {1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 35, std::string("ABCDEFGHIJKLMNOPQRST") + '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " game " + std::to_string(c.game));
        SoldierSlotFixture slot(c.game, {Veteran()});
        // A 21-character name the game wrote, so old characters sit behind every new name.
        std::string file = slot.File();
        file.replace(static_cast<std::size_t>(c.offset), old.size(), old);
        std::ofstream(slot.folder / "SOLDIER.DAT", std::ios::binary) << file;
        slot.f.session.LoadAllFiles();
        slot.Soldier(0).name = c.name;
        ASSERT_TRUE(slot.f.session.SaveAllFiles());
        const std::string saved = slot.File().substr(static_cast<std::size_t>(c.offset), 21);
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const char want = c.want[i] == '?' ? 'X' : c.want[i];
            EXPECT_EQ(saved[i], want) << "byte " << i;
        }
        slot.f.session.LoadAllFiles();
        // Reading back shows at most the first 20 characters.
        std::string shown = c.name.substr(0, 20);
        EXPECT_EQ(slot.Soldier(0).name, shown);
    }
}

TEST(SoldierFile, SoldierTransfersLinkByRecordNumber) {
    SlotDescription slot = SoldierSlot(0, {Veteran(), Veteran(), Veteran()});
    slot.soldiers[2].base = -1;
    // The fields are origin, destination, hours, kind, reference and quantity. The first soldier
    // transfer refers to record 2, the third to record 40, where no soldier is.
    slot.transfers = {{4, 9, 12, kTransferSoldier, 2, 1},
                      {255, 4, 3, kTransferItem, 1, 5},
                      {4, 9, 12, kTransferSoldier, 40, 1}};
    SessionFixture f;
    f.AddSlot(slot);
    f.session.OpenSaveSlot(1);
    const TSpielDaten& data = f.session.CurrentData;
    // Soldier 2, in transfer in the file, is tied to the first transfer's id in both data sets.
    // Soldier 0, at a base, gets none.
    EXPECT_EQ(data.Soldiers.Find(2)->transfer, data.Transfers.Find(0)->id);
    EXPECT_EQ(data.Soldiers.Find(0)->transfer, kNoTransfer);
    EXPECT_EQ(f.session.OriginalData.Soldiers.Find(2)->transfer, data.Transfers.Find(0)->id);
}

// A short LOC.DAT places the bases it reaches; a soldier of a base past its end stays unknown,
// and without LOC.DAT every base is.
TEST(SoldierFile, AShortLocationFileGivesTheBasesItReaches) {
    // A LOC.DAT of five records reaches record 4 (slot 0) but not record 9. A length of -1 marks
    // the file as missing.
    const std::vector<std::pair<std::int64_t, std::vector<int>>> cases = {
        {5 * kLocRecordSize, {0, kSoldierBaseUnknown}},
        {-1, {kSoldierBaseUnknown, kSoldierBaseUnknown}}};
    for (const auto& [length, bases] : cases) {
        SCOPED_TRACE(length);
        SlotDescription slot = SoldierSlot(0, {Veteran(), Veteran()});
        // Soldier 0 sits at record 4, while soldier 1 keeps Veteran's record 9.
        slot.soldiers[0].base = 4;
        if (length < 0)
            slot.missing = {"LOC.DAT"};
        else
            slot.lengths["LOC.DAT"] = length;
        SessionFixture f;
        f.AddSlot(slot);
        f.session.OpenSaveSlot(1);
        const TSpielDaten& data = f.session.CurrentData;
        EXPECT_EQ(std::vector<int>({data.Soldiers.Find(0)->base, data.Soldiers.Find(1)->base}),
                  bases);
    }
}

}  // namespace
}  // namespace vorlan
