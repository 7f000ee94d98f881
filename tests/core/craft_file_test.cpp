/*
 * Tests the craft part of a save slot for both games: reading craft records from CRAFT.DAT and
 * LOC.DAT, editing, adding and removing craft, and writing the changes back. Each test builds a
 * slot through CraftSlot, which wraps a SessionFixture and patches raw file bytes to set up a
 * case. It then opens the slot in a Session, drives AddCraft, RemoveCraft, RestoreCraft or
 * FillCraft, and saves. Results are checked both through the session's data and by comparing byte
 * snapshots of the files taken before and after the save. Shifted and Inside turn the layout's
 * owned ranges into file offsets, so a test can require that every changed byte belongs to the
 * edited craft.
 */
#include "craft/craft_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "craft/craft_dat_layout.h"
#include "craft/craft_edit.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::ByteRanges;
using testing::ChangedRanges;
using testing::CraftLocation;
using testing::LittleEndianAt;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// Record sizes and the bytes of fields the builder does not write, kept apart from the
// production tables: (type byte offset is 0 in both games).
struct Game {
    // Game index passed to SessionFixture and SlotDescription; tests also use it to index kGames,
    // so it must equal the entry's position.
    int kind;
    // Bytes per CRAFT.DAT record; record s starts at s * recordSize, e.g. slot 7 of game 0 starts
    // at byte 728.
    std::size_t recordSize;
    std::size_t destination;  // the word naming where the craft flies, 0xFFFF at base
    // Record offset of the home base; a craft added to the base at location record 3 must carry 3
    // here.
    std::size_t homeBase;
    // Record offset of the status byte, checked both when reading (value 9) and when adding
    // (kCraftRefuelling).
    std::size_t status;
    // Record offset of the fuel value; the add test expects the low byte 55 here.
    std::size_t fuel;
    // (stores entry, record byte) pairs that pin TFTD's order down
    std::vector<std::pair<int, std::size_t>> storesAt;
};

// Entries must stay in kind order. The first storesAt pair is where the add test expects
// stores[0], and the last is the byte the edit test reads in the file.
const std::vector<Game> kGames{
    {0, 104, 16, 26, 42, 24, {{0, 44}, {32, 76}, {33, 83}, {43, 93}, {44, 95}}},
    {1,
     110,
     72,
     82,
     98,
     80,
     {{0, 6},
      {21, 27},
      {22, 58},
      {23, 28},
      {24, 59},
      {25, 29},
      {26, 60},
      {27, 30},
      {39, 45},
      {50, 57}}},
};

// Truncates and rewrites the whole file, so a shorter string leaves no old tail behind; the
// temporary stream is flushed and closed at the end of the statement.
void Overwrite(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Fixed values that the read tests assert back: home base 3, fuel 700, damage 12, weapon1 2, ammo1
// 150, status 3. Stores entry i holds i + 1, so entry 44 reads 45 and a misplaced entry shows up
// at once.
CraftLocation Craft(int location, int slot, std::uint8_t number, std::uint8_t type) {
    CraftLocation craft;
    craft.location = location;
    craft.slot = slot;
    craft.number = number;
    craft.type = type;
    craft.homeBase = 3;
    craft.fuel = 700;
    craft.damage = 12;
    craft.weapon1 = 2;
    craft.ammo1 = 150;
    craft.status = 3;
    for (std::size_t i = 0; i < craft.stores.size(); ++i)
        craft.stores[i] = static_cast<std::uint8_t>(i + 1);
    return craft;
}

// Base slot 0 at LOC.DAT record 3; craft in slots 0, 3 and 7 at location records 5, 8 and 9.
SlotDescription ThreeCraft(int game) {
    SlotDescription slot;
    slot.gameKind = game;
    // Base slot 0 at location record 3; that 3 is also the home base Craft writes into every
    // craft.
    slot.bases.push_back({0, 3, {}});
    slot.bases.back().base.name = "Nord";
    // Arguments are location record, CRAFT.DAT slot, craft number and type: two type-0 craft
    // numbered 1 and 2, and one type-3 craft numbered 1.
    slot.crafts = {Craft(5, 0, 1, 0), Craft(8, 3, 2, 0), Craft(9, 7, 1, 3)};
    return slot;
}

// Whether every changed byte lies in one of the owned ranges.
bool Inside(const ByteRanges& changed, const std::vector<ByteRange>& owned) {
    return std::all_of(changed.begin(), changed.end(), [&](const auto& range) {
        // Ranges are half-open and each byte is checked on its own, so a range that is only partly
        // covered fails; an empty changed set passes.
        for (auto byte = range.first; byte < range.second; ++byte) {
            const bool covered = std::any_of(owned.begin(), owned.end(), [&](const ByteRange& r) {
                return byte >= r.begin && byte < r.end;
            });
            if (!covered) return false;
        }
        return true;
    });
}

// Makes record-relative owned ranges absolute by adding the record start, e.g. [16,18) in slot 3
// of game 0 becomes [328,330).
std::vector<ByteRange> Shifted(const std::vector<ByteRange>& ranges, std::int64_t start) {
    std::vector<ByteRange> out;
    for (const ByteRange& r : ranges) out.push_back({start + r.begin, start + r.end});
    return out;
}

// Holds the fixture and the slot folder it created; Patch reads the current file, splices bytes in
// place and writes the whole file back.
struct CraftSlot {
    // LOC.DAT records 20..29 are free, as the games leave unused ones.
    CraftSlot(const Game& game, const SlotDescription& description) : f(game.kind) {
        // The slot files exist from here on; all patches below edit them before the session opens
        // the slot.
        folder = f.AddSlot(description);
        // Only the first byte of each 20-byte record is zeroed; the room tests count a location
        // record as free when that byte is 0.
        for (int l = 20; l < 30; ++l) Patch("LOC.DAT", l * 20, std::string(1, '\0'));
    }
    // Takes a fresh snapshot each call, so it always sees the latest write; at() throws if the
    // file is absent.
    std::string File(const char* name) const { return Snapshot(folder).at(name); }
    // std::string::replace overwrites in place; a patch that runs past the end of the file
    // lengthens it instead of failing.
    void Patch(const char* name, std::size_t offset, const std::string& bytes) {
        std::string file = File(name);
        file.replace(offset, bytes.size(), bytes);
        Overwrite(folder / name, file);
    }
    SessionFixture f;
    std::filesystem::path folder;
};

TEST(CraftFile, ReadsEveryXcomCraftWithItsSlotAndLocation) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        CraftSlot slot(game, ThreeCraft(game.kind));
        const std::size_t size = game.recordSize;
        // Alien craft share the file; 0x80 is no craft either. Weapon bytes the games never
        // write read as "no weapon", a status without a name is kept.
        slot.Patch("CRAFT.DAT", 1 * size, "\x05");
        slot.Patch("CRAFT.DAT", 2 * size, "\x80");
        // Byte 1 is weapon1: values 6 and 0x7F must both read as kNoWeapon, while 5 in record 7 is
        // kept.
        slot.Patch("CRAFT.DAT", 0 * size + 1, "\x06");
        slot.Patch("CRAFT.DAT", 3 * size + 1, "\x7F");
        // Byte 5 is weapon2, which the add test also shows by expecting weapon2 = 1 there.
        slot.Patch("CRAFT.DAT", 7 * size + 5, "\xC0");
        slot.Patch("CRAFT.DAT", 7 * size + 1, "\x05");
        // Record 3 is craft index 1, so this status shows up as Find(1)->status.
        slot.Patch("CRAFT.DAT", 3 * size + game.status, "\x09");
        const std::string craftBefore = slot.File("CRAFT.DAT");
        const std::string locBefore = slot.File("LOC.DAT");
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        const TSpielDaten& data = session.CurrentData;
        // Records 1 and 2 were patched to non-craft values, so only the three described craft
        // count.
        ASSERT_EQ(data.Crafts.Count(), 3);
        // CraftSlot maps each craft index to its CRAFT.DAT record, in record order.
        EXPECT_EQ(std::vector<int>(data.CraftSlot.begin(), data.CraftSlot.begin() + 3),
                  std::vector<int>({0, 3, 7}));
        // Craft index 1 sits in slot 3, which ThreeCraft placed at location record 8.
        EXPECT_EQ(CraftLocationOf(data, 1), 8);
        const TCraftTeil& first = *data.Crafts.Find(0);
        EXPECT_EQ(first.weapon1, kNoWeapon);
        EXPECT_EQ(first.ammo1, 150);
        EXPECT_EQ(first.fuel, 700);
        EXPECT_EQ(first.damage, 12);
        EXPECT_EQ(first.homeBase, 3);
        EXPECT_EQ(first.craftNumber, 1);
        EXPECT_EQ(data.Crafts.Find(1)->weapon1, kNoWeapon);
        EXPECT_EQ(data.Crafts.Find(1)->status, 9);
        EXPECT_EQ(data.Crafts.Find(2)->type, 3);
        EXPECT_EQ(data.Crafts.Find(2)->weapon1, 5);
        EXPECT_EQ(data.Crafts.Find(2)->weapon2, kNoWeapon);
        // Each pair names a stores entry and the record byte it comes from; a wrong order would
        // give a value other than entry + 1.
        for (const auto& [entry, byte] : game.storesAt)
            EXPECT_EQ(first.stores[entry], entry + 1) << "entry " << entry << " at " << byte;
        // 45 is what remains of the 50 records after the three craft and records 1 and 2.
        EXPECT_EQ(data.CraftFreeRecords, 45) << "records 1 and 2 are not free";
        // Saving with nothing edited must leave both files byte for byte as they were.
        EXPECT_TRUE(session.SaveAllFiles());
        EXPECT_EQ(slot.File("CRAFT.DAT"), craftBefore) << "a save without edits writes nothing";
        EXPECT_EQ(slot.File("LOC.DAT"), locBefore);
    }
}

// Every field of every craft changed: the bytes that move are the read craft's own, the TFTD
// stores go back where they came from, and the values read back.
TEST(CraftFile, EditsReachOnlyTheReadCraftsOwnBytes) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        // A second base at location 11, where the edit moves every craft.
        SlotDescription description = ThreeCraft(game.kind);
        // A second base at location 11, so homeBase = 11 names a real base.
        description.bases.push_back({1, 11, {}});
        CraftSlot slot(game, description);
        // An alien record between craft records, which must survive the save untouched.
        slot.Patch("CRAFT.DAT", 1 * game.recordSize, "\x07");
        const std::string craftBefore = slot.File("CRAFT.DAT");
        const std::string locBefore = slot.File("LOC.DAT");
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        // Negative ammo and fuel and large damage are included so signed and wide values must
        // round-trip through the file.
        for (const auto& craft : session.CurrentData.Crafts.Records()) {
            craft->type = 4;
            craft->weapon1 = 0;
            craft->weapon2 = 5;
            craft->ammo1 = -2;
            craft->ammo2 = 300;
            craft->damage = 999;
            craft->fuel = -7;
            craft->homeBase = 11;
            craft->status = 1;
            // Stores stay below 256: the largest, 45 + 100, fits a byte.
            for (auto& stored : craft->stores) stored = static_cast<std::uint8_t>(stored + 100);
            craft->craftNumber = 42;
        }
        session.SaveClick();
        // Modified is false only after a successful save.
        EXPECT_FALSE(session.Modified);

        std::vector<ByteRange> craftOwned;
        // The CRAFT.DAT slots of the three craft from ThreeCraft.
        for (std::size_t s : {0, 3, 7}) {
            const auto ranges = Shifted(CraftDatOwnedRanges(game.kind),
                                        static_cast<std::int64_t>(s * game.recordSize));
            craftOwned.insert(craftOwned.end(), ranges.begin(), ranges.end());
        }
        EXPECT_TRUE(Inside(ChangedRanges(craftBefore, slot.File("CRAFT.DAT")), craftOwned));
        std::vector<ByteRange> locOwned;
        // Their location records; 20 bytes per record.
        for (int l : {5, 8, 9}) {
            const auto ranges = Shifted(CraftLocationOwnedRanges(), l * 20);
            locOwned.insert(locOwned.end(), ranges.begin(), ranges.end());
        }
        EXPECT_TRUE(Inside(ChangedRanges(locBefore, slot.File("LOC.DAT")), locOwned));
        const std::string craftFile = slot.File("CRAFT.DAT");
        const auto& [lastEntry, lastByte] = game.storesAt.back();
        // Entry + 1 written by Craft plus 100 from the edit, e.g. game 0 entry 44 at byte 95 of
        // record 7 holds 145.
        EXPECT_EQ(craftFile[7 * game.recordSize + lastByte], static_cast<char>(lastEntry + 101));

        // A fresh fixture reads the renamed folder, so the values below come from the files and
        // not from memory.
        SessionFixture again(game.kind);
        std::filesystem::rename(slot.folder, again.SlotFolder());
        ASSERT_TRUE(again.session.OpenSaveSlot(1));
        const TSpielDaten& read = again.session.CurrentData;
        ASSERT_EQ(read.Crafts.Count(), 3);
        // Index 2 is the slot-7 craft after reloading.
        const TCraftTeil& craft = *read.Crafts.Find(2);
        EXPECT_EQ(std::vector<int>({craft.type, craft.weapon1, craft.weapon2, craft.ammo1,
                                    craft.ammo2, craft.damage, craft.fuel, craft.homeBase,
                                    craft.status, craft.craftNumber}),
                  std::vector<int>({4, 0, 5, -2, 300, 999, -7, 11, 1, 42}));
        // stores[22] started as 23 and stores[44] as 45, each raised by 100.
        EXPECT_EQ(craft.stores[22], 23 + 100);
        EXPECT_EQ(craft.stores[44], 45 + 100);
    }
}

TEST(CraftFile, RemovalClearsTheRecordAndItsLocationAndUnassignsItsSoldiers) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        CraftSlot slot(game, ThreeCraft(game.kind));
        const std::string craftBefore = slot.File("CRAFT.DAT");
        const std::string locBefore = slot.File("LOC.DAT");
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        // Soldier craft fields name location records: 8 is craft 1's location and 5 is craft 0's.
        // Both data sets get the soldiers so their lists line up.
        for (std::int16_t craft : {8, 5, 8}) {
            session.CurrentData.Soldiers.Append("")->craft = craft;
            session.OriginalData.Soldiers.Append("")->craft = craft;
        }

        // Removes craft index 1 (slot 3, location 8); soldiers on location 8 become -1, while the
        // one on 5 keeps it.
        RemoveCraft(session, 1);
        const auto crafts = [&] {
            std::vector<int> out;
            for (const auto& soldier : session.CurrentData.Soldiers.Records())
                out.push_back(soldier->craft);
            return out;
        };
        EXPECT_EQ(crafts(), std::vector<int>({-1, 5, -1}));
        RestoreCraft(session, 1);
        EXPECT_EQ(crafts(), std::vector<int>({8, 5, 8})) << "undoing the removal puts them back";
        // Restoring also brings back the craft's own values.
        EXPECT_EQ(session.CurrentData.Crafts.Find(1)->type, 0);
        RemoveCraft(session, 1);
        session.SaveClick();

        const std::string craftFile = slot.File("CRAFT.DAT");
        // A removed record is 0xFF in its first byte and zero elsewhere.
        std::string cleared(game.recordSize, '\0');
        cleared[0] = '\xFF';
        EXPECT_EQ(craftFile.substr(3 * game.recordSize, game.recordSize), cleared);
        EXPECT_EQ(slot.File("LOC.DAT").substr(8 * 20, 20), std::string(20, '\0'));
        // Only record 3's bytes may change: [312,416) for game 0.
        for (const auto& [begin, end] : ChangedRanges(craftBefore, craftFile)) {
            EXPECT_GE(begin, static_cast<std::int64_t>(3 * game.recordSize));
            EXPECT_LE(end, static_cast<std::int64_t>(4 * game.recordSize));
        }
        // Location record 8 covers bytes 160 to 180.
        for (const auto& [begin, end] : ChangedRanges(locBefore, slot.File("LOC.DAT"))) {
            EXPECT_GE(begin, 160);
            EXPECT_LE(end, 180);
        }
        const TSpielDaten& data = session.CurrentData;
        // Index 1 is now the former index 2: type 3, number 1, in slot 7.
        ASSERT_EQ(data.Crafts.Count(), 2);
        EXPECT_EQ(data.Crafts.Find(1)->number, 1);
        EXPECT_EQ(data.Crafts.Find(1)->type, 3);
        EXPECT_EQ(std::vector<int>(data.CraftSlot.begin(), data.CraftSlot.begin() + 3),
                  std::vector<int>({0, 7, kNoLocation}));
        // The location entry of record 3 is cleared along with the record.
        EXPECT_EQ(data.CraftLoc[3], kNoLocation);
        // The original data drops the craft too once the removal is saved.
        EXPECT_EQ(session.OriginalData.Crafts.Count(), 2);
    }
}

// An added craft, written by the save into the first free record of each file, next to alien
// craft and records the games use for other things.
TEST(CraftFile, AnAddedCraftTakesTheFirstFreeRecordsAndIsACraftLikeAnyOther) {
    struct Case {
        int game;
        // Stored at UIGLOB.DAT offset 12 as a little-endian word.
        std::uint16_t counterBefore;  // UIGLOB.DAT's next number of the new craft's type
        std::uint16_t counterAfter;
    };
    // The added craft gets number 4. In game 0 counter 2 is raised to 5 and counter 9 is left
    // alone; for game 1 counter 2 stays at 2.
    for (const Case& c : {Case{0, 2, 5}, Case{0, 9, 9}, Case{1, 2, 2}}) {
        const Game& game = kGames[static_cast<std::size_t>(c.game)];
        SCOPED_TRACE(std::to_string(c.game) + " counter " + std::to_string(c.counterBefore));
        SlotDescription description;
        description.gameKind = game.kind;
        description.bases.push_back({0, 3, {}});
        // One type-0 craft numbered 3 in record 1 at location 5, so the next of its type is 4.
        description.crafts = {Craft(5, 1, 3, 0)};
        CraftSlot slot(game, description);
        // Records 0 and 2 are alien craft, 3 is no craft but not free either: 4 is the first
        // free one. Location records: every kind but 0 up to record 6.
        slot.Patch("CRAFT.DAT", 0, "\x07");
        slot.Patch("CRAFT.DAT", 2 * game.recordSize, "\x05");
        slot.Patch("CRAFT.DAT", 3 * game.recordSize, "\x80");
        // Location 3 is the base and 5 the craft, so after these and the zeroed record 7, 7 is the
        // first free one.
        for (int l : {0, 1, 2, 4, 6}) slot.Patch("LOC.DAT", l * 20, "\x01");
        slot.Patch("LOC.DAT", 7 * 20, std::string(1, '\0'));
        // Recognisable bytes in the base's location record, which the new craft's location record
        // must copy into bytes 2 to 5.
        slot.Patch("LOC.DAT", 3 * 20 + 2, "\x11\x22\x33\x44");
        // Low byte first, high byte zero, as LittleEndianAt reads it back.
        const std::string counter{static_cast<char>(c.counterBefore), '\0'};
        slot.Patch("UIGLOB.DAT", 12, counter);
        const std::string uiglobBefore = slot.File("UIGLOB.DAT");
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));

        // The new craft takes the home base of the base at location 3.
        TCraftTeil* added = AddCraft(session);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->craftNumber, 4) << "one more than the highest of its type";
        EXPECT_EQ(added->homeBase, 3);
        added->fuel = 55;
        added->weapon2 = 1;
        added->stores[0] = 9;
        session.SaveClick();
        // The save reports exactly one message.
        EXPECT_EQ(slot.f.TakeMessages(), std::vector<std::string>{"A19"});

        const std::string record =
            slot.File("CRAFT.DAT").substr(4 * game.recordSize, game.recordSize);
        // Every byte not set below must be zero, so stray writes anywhere in the record fail the
        // test.
        std::string want(game.recordSize, '\0');
        want[0] = 0;
        // No weapon1 reads back as 0xFF in byte 1; the weapon2 of 1 lands in byte 5.
        want[1] = '\xFF';
        want[5] = 1;
        want[game.fuel] = 55;
        want[game.homeBase] = 3;
        // Added with empty tanks, so refuelling.
        want[game.status] = kCraftRefuelling;
        want[game.storesAt.front().second] = 9;
        want[game.destination] = '\xFF';
        want[game.destination + 1] = '\xFF';
        EXPECT_EQ(record, want);
        // The value 4 at bytes 1 and 10 equals the CRAFT.DAT record the craft took.
        std::string place(20, '\0');
        place.replace(0, 6, std::string("\x02\x04\x11\x22\x33\x44", 6));
        place[10] = 4;
        EXPECT_EQ(slot.File("LOC.DAT").substr(7 * 20, 20), place);
        const std::string uiglob = slot.File("UIGLOB.DAT");
        EXPECT_EQ(LittleEndianAt<std::uint16_t>(uiglob, 12), c.counterAfter);
        // When the counter does not move, the whole file must be untouched.
        if (c.counterAfter == c.counterBefore) {
            EXPECT_EQ(uiglob, uiglobBefore);
        }

        // After the save the craft is known by its record: removing it clears both again.
        const TSpielDaten& data = session.CurrentData;
        EXPECT_EQ(data.CraftSlot[1], 4);
        EXPECT_EQ(CraftLocationOf(data, 1), 7);
        // After the save the original data holds the craft as a real record with its saved values.
        EXPECT_FALSE(session.OriginalData.Crafts.Find(1)->placeholder);
        EXPECT_EQ(session.OriginalData.Crafts.Find(1)->fuel, 55);
        RemoveCraft(session, 1);
        session.SaveClick();
        // Removal writes 0xFF then zero at the start of record 4.
        EXPECT_EQ(slot.File("CRAFT.DAT").substr(4 * game.recordSize, 2), std::string("\xFF\0", 2));
        EXPECT_EQ(slot.File("LOC.DAT").substr(7 * 20, 20), std::string(20, '\0'));
        EXPECT_EQ(session.CurrentData.Crafts.Count(), 1);
    }
}

TEST(CraftFile, AddedCraftAreShownAgainAfterReloading) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        CraftSlot slot(game, ThreeCraft(game.kind));
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        ASSERT_NE(AddCraft(session), nullptr);
        // The second added craft must take a different record from the first.
        TCraftTeil* second = AddCraft(session);
        ASSERT_NE(second, nullptr);
        second->type = 2;
        second->craftNumber = 1;
        session.SaveClick();
        ASSERT_EQ(session.CurrentData.Crafts.Count(), 5);
        EXPECT_NE(session.CurrentData.CraftSlot[3], session.CurrentData.CraftSlot[4]);

        SessionFixture again(game.kind);
        std::filesystem::rename(slot.folder, again.SlotFolder());
        ASSERT_TRUE(again.session.OpenSaveSlot(1));
        const TSpielDaten& read = again.session.CurrentData;
        ASSERT_EQ(read.Crafts.Count(), 5);
        std::vector<std::pair<int, int>> craft;
        for (const auto& c : read.Crafts.Records()) craft.push_back({c->type, c->craftNumber});
        // Sorted so record order does not matter. The first added craft got 3 (one past 2), and
        // the second kept type 2 number 1.
        std::sort(craft.begin(), craft.end());
        EXPECT_EQ(craft,
                  (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {2, 1}, {3, 1}}));
    }
}

TEST(CraftFile, AddingIsRefusedWhenTheSaveHasNoRoomForTheCraft) {
    struct Case {
        const char* what;
        // Free CRAFT.DAT records are those whose first byte is 0xFF; the rest are filled with 9.
        int freeCraftRecords;  // left free of the 47 unused ones
        int freeLocations;
        bool base;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no craft record", 0, 5, true, "F37 CRAFT.DAT"},
        {"no location record", 5, 0, true, "F37 LOC.DAT"},
        {"no base", 5, 5, false, "F38 %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game& game = kGames[0];
        SlotDescription description = ThreeCraft(0);
        if (!c.base) description.bases.clear();
        CraftSlot slot(game, description);
        std::string craftFile = slot.File("CRAFT.DAT");
        int free = 0;
        // Post-increment keeps the first freeCraftRecords free records and fills every later one;
        // with 0, every free record is filled.
        for (std::size_t s = 0; s < 50; ++s) {
            if (craftFile[s * 104] == '\xFF' && free++ >= c.freeCraftRecords)
                craftFile[s * 104] = 9;
        }
        Overwrite(slot.folder / "CRAFT.DAT", craftFile);
        std::string loc = slot.File("LOC.DAT");
        free = 0;
        for (std::size_t l = 0; l < 50; ++l) {
            // Same for location records, free when their first byte is 0.
            if (loc[l * 20] == '\0' && free++ >= c.freeLocations) loc[l * 20] = 1;
        }
        Overwrite(slot.folder / "LOC.DAT", loc);
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        // Drops messages from opening so only the refusal is compared.
        slot.f.TakeMessages();
        EXPECT_EQ(AddCraft(session), nullptr);
        EXPECT_EQ(slot.f.TakeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(session.CurrentData.Crafts.Count(), 3);
        // A refused add changes neither the craft list nor the modified flag.
        EXPECT_FALSE(session.Modified);
    }
}

// The craft step depends on CRAFT.DAT and LOC.DAT only: a UIGLOB.DAT missing or short does not
// keep craft edits from the files, and without a whole LOC.DAT no craft edit is taken at all, so
// that neither data set holds what the files do not.
TEST(CraftFile, EditsAreWrittenWithoutUiglobAndRefusedWithoutLocations) {
    struct Case {
        int game;
        const char* file;
        // Either missing from the slot or cut to this many bytes; 30 * 20 leaves 30 location
        // records.
        std::int64_t length;  // -1: missing
        bool taken;
    };
    const std::vector<Case> cases{
        {0, "UIGLOB.DAT", 10, true},
        {1, "UIGLOB.DAT", -1, true},
        {0, "LOC.DAT", 30 * 20, false},
        {1, "LOC.DAT", 30 * 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " game " + std::to_string(c.game));
        SlotDescription description = ThreeCraft(c.game);
        if (c.length < 0)
            description.missing = {c.file};
        else
            description.lengths[c.file] = c.length;
        CraftSlot slot(kGames[static_cast<std::size_t>(c.game)], description);
        const auto before = Snapshot(slot.folder);
        Session& session = slot.f.session;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        slot.f.TakeMessages();
        // FillCraft on craft 0 returns whether the edit was taken.
        EXPECT_EQ(FillCraft(session, 0), c.taken);
        EXPECT_EQ(slot.f.TakeMessages().size(), c.taken ? 0U : 1U);
        // Fuel keeps its 700 only when the edit was refused.
        EXPECT_EQ(session.CurrentData.Crafts.Find(0)->fuel == 700, !c.taken);
        EXPECT_EQ(session.Modified, c.taken);
        session.SaveAllFiles();
        const auto after = Snapshot(slot.folder);
        EXPECT_EQ(after.at("CRAFT.DAT") != before.at("CRAFT.DAT"), c.taken);
        // A missing UIGLOB.DAT compares as empty, so the file must stay absent or unchanged either
        // way.
        EXPECT_EQ(after.count("UIGLOB.DAT") != 0 ? after.at("UIGLOB.DAT") : "",
                  before.count("UIGLOB.DAT") != 0 ? before.at("UIGLOB.DAT") : "");
        // After the save both data sets agree, whether or not the edit was taken.
        EXPECT_EQ(session.OriginalData.Crafts.Find(0)->fuel,
                  session.CurrentData.Crafts.Find(0)->fuel);
    }
}

#ifndef _WIN32
// While it lives, every write into a file at or past `bytes` fails, as on a full disk.
class WriteLimit {
  public:
    // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the
    // process; the previous handler is kept for the destructor.
    explicit WriteLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit changes; the hard limit stays as it was.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the signal handler, reversing the constructor.
    ~WriteLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, ignored_);
    }
    // Not copyable, so the old limit is restored only once.
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

  private:
    void (*ignored_)(int);
    rlimit old_{};
};
#endif

// Saves that fail on the disk after a craft was added and one removed: with SOLDIER.DAT failing
// after the craft files were written, and with the journal failing before anything was. Either
// way every file is as before the save, both craft lists still line up, so "Originalwerte" finds
// each craft's own values, and the next save adds the craft once, without asking about files
// that hold who knows what.
TEST(CraftFile, ASaveThatFailsOnTheDiskPutsEveryFileBack) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a file size limit (setrlimit RLIMIT_FSIZE) to fail writes as a full "
                    "disk does; Windows has none";
#else
    // The two limits make the save fail at different points, as the comment above describes.
    for (const rlim_t limit : {rlim_t{3000}, rlim_t{300}}) {
        SCOPED_TRACE(limit);
        SlotDescription description = ThreeCraft(0);
        description.soldiers.resize(60);
        CraftSlot slot(kGames[0], description);
        Session& session = slot.f.session;
        session.BackupBeforeSave = false;
        ASSERT_TRUE(session.OpenSaveSlot(1));
        const auto before = Snapshot(slot.folder);
        ASSERT_NE(AddCraft(session), nullptr);
        RemoveCraft(session, 0);
        // Soldier 59 is the last record, so the edit reaches the far end of SOLDIER.DAT.
        session.CurrentData.Soldiers.Find(59)->name = "Zuletzt";
        {
            // The limit applies only inside this scope; the retry below runs without it.
            const WriteLimit fails(limit);
            EXPECT_FALSE(session.SaveAllFiles());
        }
        // Every file in the folder, not just the craft files, must match the snapshot.
        EXPECT_EQ(Snapshot(slot.folder), before);
        EXPECT_FALSE(session.ReadOnly);
        const TCraft& current = session.CurrentData.Crafts;
        // Both lists still hold four entries: the three read plus the added one, with the removed
        // one marked kCraftRemoved.
        ASSERT_EQ(current.Count(), 4);
        ASSERT_EQ(session.OriginalData.Crafts.Count(), 4);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            if (current.Find(k)->type == kCraftRemoved) continue;
            const TCraftTeil kept = *current.Find(k);
            // Restoring pulls from the original data; equal values show that the two lists still
            // line up by index.
            RestoreCraft(session, k);
            EXPECT_EQ(current.Find(k)->fuel, kept.fuel);
            EXPECT_EQ(current.Find(k)->craftNumber, kept.craftNumber);
        }
        slot.f.dialogs.shown.clear();
        EXPECT_TRUE(session.SaveAllFiles());
        // Every dialog of the retry must be plain.
        for (const auto& shown : slot.f.dialogs.shown) EXPECT_TRUE(shown.plain) << shown.text;
        const std::string craftFile = slot.File("CRAFT.DAT");
        int craft = 0;
        // Three records in use: the three read, minus the removed one, plus the added one.
        for (std::size_t s = 0; s < 50; ++s) craft += craftFile[s * 104] != '\xFF' ? 1 : 0;
        EXPECT_EQ(craft, 3);
    }
#endif
}

TEST(CraftFile, CraftAddedButNotSavedCountAgainstTheFreeRecords) {
    CraftSlot slot(kGames[0], ThreeCraft(0));
    std::string craftFile = slot.File("CRAFT.DAT");
    // Records 10 to 49 are taken, leaving the seven free ones among 0 to 9 that the craft at 0, 3
    // and 7 do not use.
    for (std::size_t s = 10; s < 50; ++s) craftFile[s * 104] = 9;
    Overwrite(slot.folder / "CRAFT.DAT", craftFile);
    Session& session = slot.f.session;
    ASSERT_TRUE(session.OpenSaveSlot(1));
    slot.f.TakeMessages();
    // Each unsaved add claims one of the seven free records; the eighth is refused.
    for (int i = 0; i < 7; ++i) ASSERT_NE(AddCraft(session), nullptr) << i;
    EXPECT_EQ(AddCraft(session), nullptr);
    EXPECT_EQ(slot.f.TakeMessages(), std::vector<std::string>{"F37 CRAFT.DAT"});
    // Index 9 is the last added craft (three read plus seven added).
    RemoveCraft(session, 9);
    EXPECT_NE(AddCraft(session), nullptr) << "an added craft removed again needs no record";
}

TEST(CraftFile, TheThirtiethCraftIsTheLastAdded) {
    SlotDescription description = ThreeCraft(0);
    // Twenty-seven more type-1 craft at slots and locations 13 to 39, giving 30.
    for (int i = 3; i < 30; ++i) description.crafts.push_back(Craft(10 + i, 10 + i, 1, 1));
    CraftSlot slot(kGames[0], description);
    Session& session = slot.f.session;
    ASSERT_TRUE(session.OpenSaveSlot(1));
    ASSERT_EQ(session.CurrentData.Crafts.Count(), 30);
    EXPECT_EQ(AddCraft(session), nullptr);
    // The refusal appears as exactly one dialog.
    ASSERT_EQ(slot.f.dialogs.shown.size(), 1u);
    EXPECT_EQ(slot.f.dialogs.shown[0].text, "F21 30 F23 %s");
    EXPECT_EQ(slot.f.dialogs.shown[0].title, "F22 30 F24 %s");
}

TEST(CraftFile, CraftTransfersLinkByLocationRecordExceptPurchases) {
    SlotDescription description = ThreeCraft(0);
    // No home base for craft 0 and 2, so they can only be linked through a transfer.
    description.crafts[0].homeBase = -1;
    description.crafts[2].homeBase = -1;
    // The last field is matched against craft location records. 9 is craft 2's location; 5 is
    // craft 0's but comes from the seller; 31 matches no craft.
    description.transfers = {{3, 6, 10, kTransferCraft, 9},
                             {kFromSeller, 3, 10, kTransferCraft, 5},
                             {3, 6, 10, kTransferCraft, 31}};
    CraftSlot slot(kGames[0], description);
    Session& session = slot.f.session;
    ASSERT_TRUE(session.OpenSaveSlot(1));
    const TSpielDaten& data = session.CurrentData;
    EXPECT_EQ(data.Crafts.Find(2)->transfer, data.Transfers.Find(0)->id);
    EXPECT_EQ(data.Crafts.Find(0)->transfer, kNoTransfer) << "a purchase names a craft type";
    EXPECT_EQ(data.Crafts.Find(1)->transfer, kNoTransfer);
    // The original data carries the same link, so the link is not counted as an edit.
    EXPECT_EQ(session.OriginalData.Crafts.Find(2)->transfer, data.Transfers.Find(0)->id);
}

}  // namespace
}  // namespace vorlan
