/*
 * Tests the alien store, where ASTORE.DAT is a row of 12-byte records read into the session's
 * Aliens list and each alien keeps the record it came from. AlienRecord builds one record and
 * Store builds a whole file. AlienSlot writes that file into a slot with two bases and one
 * live-alien transfer naming the last record, then opens the slot. The tests call the create,
 * change, remove, restore and discard functions on the session and compare what SaveAllFiles
 * writes with expected bytes, which checks record placement, stray bytes and the transfer link.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "containment/alien_file.h"
#include "session_fixture.h"
#include "text/text_table.h"
#include "transfers/transfer_file.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// Race goes in byte 0, rank in byte 1, location in byte 2 and tail in byte 5. Byte 11 is 1 only
// when the location is kAlienInTransit, and every other byte is zero.
std::string AlienRecord(std::uint8_t race, std::uint8_t rank, std::uint8_t location,
                        std::uint8_t tail = 0) {
    std::string record(12, '\0');
    record[0] = static_cast<char>(race);
    record[1] = static_cast<char>(rank);
    record[2] = static_cast<char>(location);
    record[5] = static_cast<char>(tail);
    record[11] = static_cast<char>(location == kAlienInTransit ? 1 : 0);
    return record;
}

// ASTORE.DAT of `records` records with aliens in records 1, 3 and the last one (on its way, with
// its kind-5 transfer); records 0 and 2 are empty, record 2 with a stray byte the games ignore.
std::string Store(int records) {
    // For 50 records the file is 600 bytes. Record 1 at offset 12 holds race 3 with tail 0x77, and
    // offset 28 is byte 4 of empty record 2. Record 3 at offset 36 holds race 11, and the
    // in-transit alien sits at offset 588.
    std::string file(static_cast<std::size_t>(records) * 12, '\0');
    file.replace(12, 12, AlienRecord(3, 2, 10, 0x77));
    file[24 + 4] = 0x42;
    file.replace(36, 12, AlienRecord(11, 7, 11));
    file.replace(file.size() - 12, 12, AlienRecord(5, 1, kAlienInTransit));
    return file;
}

struct AlienSlot {
    // The transfer runs from base location 10 to 11 with 12 hours left, carries one live alien and
    // names record records - 1, the in-transit alien. The store is written after AddSlot, and the
    // snapshot is taken before the slot is opened.
    explicit AlienSlot(int records, int game = 0) : f(game) {
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases = {{0, 10, {}}, {1, 11, {}}};
        slot.transfers = {
            {10, 11, 12, kTransferLiveAlien, static_cast<std::int16_t>(records - 1), 1}};
        folder = f.AddSlot(slot);
        std::ofstream(folder / "ASTORE.DAT", std::ios::binary) << Store(records);
        before = Snapshot(folder);
        f.session.OpenSaveSlot(1);
    }
    std::string File(const char* name = "ASTORE.DAT") const { return Snapshot(folder).at(name); }
    TAlien& Aliens() { return f.session.CurrentData.Aliens; }
    SessionFixture f;
    std::filesystem::path folder;
    std::map<std::string, std::string> before;
};

TEST(AlienFile, ReadsEveryRecordTheFileHoldsAndResavesByteForByte) {
    // Both 50 and 300 records are tried, so the capacity follows the file's length in the current
    // and the original data alike.
    for (int records : {50, 300}) {
        SCOPED_TRACE(records);
        AlienSlot slot(records, 1);
        ASSERT_EQ(slot.Aliens().Count(), 3);
        EXPECT_EQ(slot.Aliens().Capacity(), records);
        EXPECT_EQ(slot.f.session.OriginalData.Aliens.Capacity(), records);
        const TAlienTeil& first = *slot.Aliens().First();
        // The first alien is record 1 with race 3, rank 2 and location 10, and byte 5 of its
        // record comes back as other[2].
        EXPECT_EQ(std::vector<int>(
                      {first.record, first.race, first.rank, first.location, first.other[2]}),
                  std::vector<int>({1, 3, 2, 10, 0x77}));
        EXPECT_EQ(slot.Aliens().Last()->record, records - 1);
        EXPECT_TRUE(slot.f.session.SaveAllFiles());
        // Saving unedited data must give Store(records) again, keeping the stray 0x42 of empty
        // record 2 and the 0x77 tail.
        EXPECT_EQ(slot.File(), Store(records));
    }
}

// Removing an alien clears its own record and no other; a new alien takes the first record no
// alien holds, so a transfer naming a record still finds its alien.
TEST(AlienFile, AliensKeepTheirRecords) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    RemoveAlien(session, 0);
    EXPECT_TRUE(session.Modified);
    TAlienTeil* made = CreateAlien(session);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->record, 0);
    EXPECT_EQ(std::vector<int>({made->race, made->rank, made->location}),
              std::vector<int>({1, 1, 10}));
    // ChangeAlien takes list positions: race item 6, rank item 3 and base item 1 are written as
    // race 7, rank 4 and location 11, as AlienRecord(7, 4, 11) in record 0 shows.
    ChangeAlien(session, made->number, 6, 3, 1);
    EXPECT_TRUE(session.SaveAllFiles());
    std::string want = Store(50);
    want.replace(0, 12, AlienRecord(7, 4, 11));
    // The removed alien's record 1 is zeroed in full, its 0x77 tail included. TRANSFER.DAT keeps
    // its bytes because that alien was not the one in transit.
    want.replace(12, 12, std::string(12, '\0'));
    EXPECT_EQ(slot.File(), want);
    EXPECT_EQ(slot.File("TRANSFER.DAT"), slot.before.at("TRANSFER.DAT"));
}

// A removed alien's record stays its own until the save: "Originalwerte" brings it back there.
TEST(AlienFile, ANewAlienDoesNotTakeTheRecordOfOneRemovedSinceTheLoad) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    RemoveAlien(session, 0);  // the alien of record 1
    ASSERT_NE(CreateAlien(session), nullptr);
    const TAlienTeil* second = CreateAlien(session);
    ASSERT_NE(second, nullptr);
    // The first new alien took record 0 and record 1 still belongs to the removed alien, so the
    // next free record is 2.
    EXPECT_EQ(second->record, 2);
}

// Stray bytes of an empty record stay while it is empty, and go when a new alien takes it: byte
// 11 left at 1 would put the new alien in transit.
TEST(AlienFile, ANewAlienInARecordWithStrayBytesIsWrittenWhole) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    ASSERT_NE(CreateAlien(session), nullptr);
    EXPECT_TRUE(session.SaveAllFiles());
    // Record 2 (offsets 24 to 35) was not taken, because the new alien went to record 0, so its
    // stray 0x42 is written back unchanged.
    EXPECT_EQ(slot.File().substr(24, 12), slot.before.at("ASTORE.DAT").substr(24, 12));
    std::string file = slot.File();
    file[24 + 11] = 1;
    std::ofstream(slot.folder / "ASTORE.DAT", std::ios::binary) << file;
    session.LoadAllFiles();
    const TAlienTeil* made = CreateAlien(session);
    ASSERT_NE(made, nullptr);
    // Records 0, 1 and 3 hold aliens now, so record 2 is the first free one.
    ASSERT_EQ(made->record, 2);
    EXPECT_TRUE(session.SaveAllFiles());
    // The whole record is rewritten: the 0x42 and the byte-11 mark are gone, and only race 1, rank
    // 1 and location 10 remain.
    EXPECT_EQ(slot.File().substr(24, 12), AlienRecord(1, 1, 10));
}

TEST(AlienFile, RemovingAnAlienOnItsWayEndsItsTransfer) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    // Alien number 2, the last in the list, is the one in transit.
    const int last = slot.Aliens().Count() - 1;
    ChangeAlien(session, last, 0, 0, 0);
    EXPECT_EQ(slot.Aliens().Find(last)->location, kAlienInTransit) << "its base is its transfer's";
    RemoveAlien(session, last);
    // Removing the in-transit alien sets its transfer's hours to 0. The save then writes its
    // record and the whole 800-byte TRANSFER.DAT as zeros.
    EXPECT_EQ(session.CurrentData.Transfers.First()->hours, 0);
    EXPECT_TRUE(session.SaveAllFiles());
    EXPECT_EQ(slot.File().substr(49 * 12), std::string(12, '\0'));
    EXPECT_EQ(slot.File("TRANSFER.DAT"), std::string(800, '\0'));
}

TEST(AlienFile, RestoreReturnsToTheFileOrToWhatWasCreated) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    ChangeAlien(session, 0, 0, 0, 1);
    RestoreAlien(session, 0);
    EXPECT_EQ(slot.Aliens().First()->race, 3);
    EXPECT_EQ(slot.Aliens().First()->location, 10);
    TAlienTeil* made = CreateAlien(session);
    ChangeAlien(session, made->number, 4, 4, 1);
    RestoreAlien(session, made->number);
    // A created alien restores to its creation values, race 1, rank 1 and location 10.
    EXPECT_EQ(std::vector<int>({made->race, made->rank, made->location}),
              std::vector<int>({1, 1, 10}));
}

TEST(AlienFile, ACancelledCreationLeavesNoAlien) {
    AlienSlot slot(50);
    Session& session = slot.f.session;
    const int count = slot.Aliens().Count();
    TAlienTeil* made = CreateAlien(session);
    ASSERT_NE(made, nullptr);
    // Only an alien made by CreateAlien can be discarded; alien 0 came from the file.
    EXPECT_FALSE(DiscardCreatedAlien(session, 0, false)) << "an alien of the file stays";
    ASSERT_TRUE(DiscardCreatedAlien(session, made->number, false));
    EXPECT_EQ(slot.Aliens().Count(), count);
    EXPECT_FALSE(session.Modified);
}

TEST(AlienFile, EveryRecordTakenRefusesTheNextAlien) {
    AlienSlot slot(50);
    // Three records already hold aliens, so 47 creations fill all 50.
    for (int i = 3; i < 50; ++i) ASSERT_NE(CreateAlien(slot.f.session), nullptr);
    slot.f.dialogs.shown.clear();
    // The 51st alien has no record: CreateAlien returns nullptr, shows exactly one dialog and
    // leaves the count at 50.
    EXPECT_EQ(CreateAlien(slot.f.session), nullptr);
    ASSERT_EQ(slot.f.dialogs.shown.size(), 1u);
    EXPECT_EQ(slot.Aliens().Count(), 50);
}

TEST(AlienFile, TextsNeverBorrowANeighbouringTablesEntry) {
    AlienSlot slot(50);
    TAlienTeil alien;
    const Session& session = slot.f.session;
    const auto data = [&session](int n) { return GetTextFmt(*session.DataTable, n); };
    struct Case {
        std::uint8_t race, rank, location;
        std::string raceText, rankText, baseText;
    };
    // Races 1 and 11 read DataTable entries 20 and 30, and ranks 1 and 7 read entries 32 and 38.
    // Races 0xFF and 12 and ranks 0 and 8 get A3 instead. Locations 10 and 11 are bases and give
    // no base text, location 12 gives A0, and an alien in transit gives A44.
    const std::vector<Case> cases = {
        {1, 1, 10, data(20), data(32), ""},
        {11, 7, 11, data(30), data(38), ""},
        {0xFF, 0, 12, "A3", "A3", "A0"},
        {12, 8, kAlienInTransit, "A3", "A3", "A44"},
    };
    for (const Case& c : cases) {
        alien.race = c.race;
        alien.rank = c.rank;
        alien.location = c.location;
        EXPECT_EQ(AlienRaceText(session, alien), c.raceText) << int{c.race};
        EXPECT_EQ(AlienRankText(session, alien), c.rankText) << int{c.rank};
        EXPECT_EQ(AlienBaseText(session, alien), c.baseText) << int{c.location};
    }
}

}  // namespace
}  // namespace vorlan
