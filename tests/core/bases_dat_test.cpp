/*
 * Tests reading and writing BASE.DAT for both games, directly and through the session's open and
 * save sequences. The BaseDat fixture puts a file into a temporary folder, marks which of the
 * eight base slots exist by giving them a location, and runs the reader and writer on in-memory
 * file images; its Write stores whatever the writer encoded. The tests check which bytes each
 * existing base owns, the per-game order of the stores words, umlaut codes in names, naming and
 * lookup of slots, what a missing, short or recordless file does to a save, and the part copies of
 * the base list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bases/base_dat.h"
#include "bases/base_dat_layout.h"
#include "bases/base_list.h"
#include "fake_dialogs.h"
#include "session/file_reason.h"
#include "session/session.h"
#include "session_fixture.h"
#include "slot_builder.h"
#include "steps/file_table.h"
#include "temp_dir.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

using testing::FakeDialogs;
using testing::ReadWholeFile;
using testing::TempDir;

// One entry per game, in game order, for the loops below.
struct Game {
    int kind;
    int recordSize;
    // (stores entry, file byte) pairs that pin the word order down
    std::vector<std::pair<int, int>> entryAt;
};

const std::vector<Game> kGames{
    {0,
     292,
     {{0, 96}, {42, 180}, {43, 194}, {55, 218}, {56, 226}, {66, 246}, {67, 256}, {82, 286}}},
    {1,
     296,
     {{0, 16},
      {31, 78},
      {32, 140},
      {33, 80},
      {34, 142},
      {35, 82},
      {36, 144},
      {37, 84},
      {48, 106},
      {49, 114},
      {61, 138},
      {62, 146},
      {72, 166},
      {73, 176},
      {90, 210}}},
};

std::string PatternFile(int size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Byte i holds (i * 37 + 11) mod 251, e.g. 11, 48, 85, so neighbouring bytes differ and any
    // byte the writer touches wrongly shows.
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 251);
    return bytes;
}

class BaseDat : public ::testing::Test {
  protected:
    void SetUpSlot(const Game& game, const std::string& content, std::vector<int> existing) {
        session.GameKind = game.kind;
        session.SlotFolder = dir.folder();
        // Empty content writes no file and leaves BASE.DAT as it is in the folder.
        if (!content.empty()) dir.Write("BASE.DAT", content);
        session.CurrentData.BaseLoc.fill(kNoLocation);
        for (int slot : existing)
            session.CurrentData.BaseLoc[slot] = static_cast<std::uint8_t>(10 + slot);
    }
    FileImage Image() const {
        const std::string bytes = ReadWholeFile(dir.path() / "BASE.DAT");
        return FileImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void Read() {
        const FileImage image = Image();
        ReadBaseFile(session, &image);
    }
    // The writer alone, straight into the file: every byte it encodes lands, changed or not.
    bool Write() {
        // The writer patches an image bound under kBaseDat; the image goes back to the file even
        // when the writer returns false.
        FileImage image = Image();
        SaveImages images;
        images.Bind(kBaseDat, &image);
        const bool ok = WriteBaseFile(session, session.CurrentData, images);
        dir.Write("BASE.DAT", std::string(image.Bytes().begin(), image.Bytes().end()));
        return ok;
    }

    TempDir dir;
    FakeDialogs dialogs;
    Session session{dialogs, kFileSteps};
};

TEST_F(BaseDat, RoundTripPatchesOnlyOwnedBytesOfExistingSlots) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        // Eight records of pattern bytes; bases exist in slots 0, 2 and 5.
        const std::string original = PatternFile(8 * game.recordSize);
        SetUpSlot(game, original, {0, 2, 5});
        Read();
        ASSERT_EQ(session.CurrentData.Bases.Count(), 8);

        // Slot 0 gets a short name, slot 2 a full one; slot 5 is saved as it was read.
        const std::vector<std::pair<int, std::string>> edits{{0, "Abc"}, {2, "ABCDEFGHIJKLMNO"}};
        for (const auto& [slot, name] : edits) {
            TBasisTeil& base = *session.CurrentData.Bases.Find(slot);
            base.name = name;
            for (int cell = 0; cell < kBaseCells; ++cell) {
                base.layout[cell] = static_cast<std::int8_t>(cell - 1);
                base.buildDays[cell] = static_cast<std::uint8_t>(200 + cell);
            }
            base.staff1 = 250;
            base.staff2 = 3;
            for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
                // Each word carries its entry and slot: entry 42 of slot 2 is 0x1100 + 126 + 2 =
                // 0x1180, so a word written to the wrong place or for the wrong slot fails the
                // word-order check below.
                base.stores[entry] = static_cast<std::int16_t>(0x1100 + entry * 3 + slot);
            }
        }
        // Edits of slots without a base never reach the file.
        session.CurrentData.Bases.Find(1)->stores.fill(-1);
        EXPECT_TRUE(Write());

        const std::string saved = ReadWholeFile(dir.path() / "BASE.DAT");
        ASSERT_EQ(saved.size(), original.size());
        for (int slot = 0; slot < 8; ++slot) {
            // An existing base owns the runs and its name field.
            std::vector<ByteRange> owned;
            // A slot without a base owns no range, so its whole record must keep the pattern, slot
            // 1 with its edited stores included.
            if (BaseExists(session.CurrentData, slot)) owned = BaseDatOwnedRanges(game.kind);
            for (int at = 0; at < game.recordSize; ++at) {
                const bool isOwned = std::any_of(owned.begin(), owned.end(), [&](const auto& r) {
                    return at >= r.begin && at < r.end;
                });
                const std::size_t byte = static_cast<std::size_t>(slot * game.recordSize + at);
                if (!isOwned) {
                    EXPECT_EQ(saved[byte], original[byte]) << "slot " << slot << " byte " << at;
                }
            }
        }
        // A base saved as read comes back byte for byte, odd layout codes included, apart from
        // the zero byte after its name (byte 15 for a 15-character name).
        std::string unchanged = original.substr(5 * game.recordSize, game.recordSize);
        // Slot 5's name comes from the pattern bytes; written back it ends with a zero byte at
        // index name.size() of the record, which the expected copy gets too.
        unchanged[session.CurrentData.Bases.Find(5)->name.size()] = '\0';
        // The pattern puts Windows' Ö (UFO) and ö (TFTD) into that name: written, they are the
        // games' codes for them.
        const auto name = unchanged.begin() + kBaseDatNameBytes;
        // Only bytes before kBaseDatNameBytes are converted; the same byte values later in the
        // record stay as they are.
        std::replace(unchanged.begin(), name, '\xD6', '\x99');
        std::replace(unchanged.begin(), name, '\xF6', '\x94');
        EXPECT_EQ(saved.substr(5 * game.recordSize, game.recordSize), unchanged);
        // The name and its terminator, and the stores words where the list puts them.
        const int base2 = 2 * game.recordSize;
        // Only the name and its terminator are compared; the rest of the name field is owned and
        // not checked.
        EXPECT_EQ(saved.substr(0, 4), std::string("Abc") + '\0');
        EXPECT_EQ(saved.substr(base2, 16), std::string("ABCDEFGHIJKLMNO") + '\0');
        for (const auto& [entry, offset] : game.entryAt) {
            // Each pair from kGames is read as a little-endian word at that offset of slot 2's
            // record.
            const int value = testing::LittleEndianAt<std::uint16_t>(saved, base2 + offset);
            EXPECT_EQ(value, 0x1100 + entry * 3 + 2) << "entry " << entry;
        }

        // Reading the saved file gives the edits back; UFO's entries 83..90 never went out.
        TBasisTeil written;
        // The copy is taken first because Read replaces the bases in CurrentData.
        CopyBaseFields(written, *session.CurrentData.Bases.Find(2), BasePart::All);
        Read();
        const TBasisTeil& reread = *session.CurrentData.Bases.Find(2);
        EXPECT_EQ(reread.name, written.name);
        EXPECT_EQ(reread.layout, written.layout);
        EXPECT_EQ(reread.buildDays, written.buildDays);
        EXPECT_EQ(reread.staff1, 250);
        EXPECT_EQ(reread.staff2, 3);
        for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
            // Entries from UsedStoresEntries on have no place in the file and read back as 0.
            const int want = entry < UsedStoresEntries(game.kind) ? written.stores[entry] : 0;
            EXPECT_EQ(reread.stores[entry], want) << entry;
        }
        // No dialog may be shown for any of this.
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// The games keep umlauts in their DOS codes, in base names as in every other name.
TEST_F(BaseDat, NamesConvertUmlautsBetweenTheGamesCodesAndTheEditors) {
    for (const Game& game : kGames) {
        SCOPED_TRACE(game.kind);
        std::string file(static_cast<std::size_t>(8 * game.recordSize), '\0');
        file.replace(0, 7, "M\x81nchen");
        file.replace(static_cast<std::size_t>(game.recordSize), 7, "\x8E\x99\x9A\x84\x94\x9E\xE1");
        SetUpSlot(game, file, {0, 1});
        Read();
        EXPECT_EQ(session.CurrentData.Bases.Find(0)->name, "M\xFCnchen");
        // A 0xE1 byte is no umlaut of the games and stays as it is.
        EXPECT_EQ(session.CurrentData.Bases.Find(1)->name, "\xC4\xD6\xDC\xE4\xF6\xDF\xE1");

        session.CurrentData.Bases.Find(0)->name = "K\xF6ln Gr\xFC\xDF";
        EXPECT_TRUE(Write());
        const std::string saved = ReadWholeFile(dir.path() / "BASE.DAT");
        // The edited name goes out in the game's codes with a terminator; slot 1's name, read and
        // not edited, comes back as the same bytes, 0xE1 included.
        EXPECT_EQ(saved.substr(0, 10), std::string("K\x94ln Gr\x81\x9E") + '\0');
        EXPECT_EQ(saved.substr(static_cast<std::size_t>(game.recordSize), 8),
                  std::string("\x8E\x99\x9A\x84\x94\x9E\xE1") + '\0');
        Read();
        EXPECT_EQ(session.CurrentData.Bases.Find(0)->name, "K\xF6ln Gr\xFC\xDF");
    }
}

TEST_F(BaseDat, SlotsWithoutBaseAreNamedButReadAndBaseOrderListsTheOthers) {
    // Only the second game's record size and table are used here.
    const Game& game = kGames[1];
    SetUpSlot(game, PatternFile(8 * game.recordSize), {0, 2, 5});
    TextTables tables;
    // Three Res texts are appended in order; every slot without a base is named with the third.
    for (const char* text : {"r0", "r1", "(kein Stuetzpunkt)"}) AppendText(tables.Res, text);
    session.BindGame(game.kind, tables);
    Read();
    const TSpielDaten& data = session.CurrentData;
    // BaseOrder lists the existing slots in ascending order.
    EXPECT_EQ(data.BaseOrder[0], 0);
    EXPECT_EQ(data.BaseOrder[1], 2);
    EXPECT_EQ(data.BaseOrder[2], 5);
    EXPECT_EQ(data.Bases.Find(1)->name, "(kein Stuetzpunkt)");
    EXPECT_EQ(data.Bases.Find(7)->name, "(kein Stuetzpunkt)");
    EXPECT_NE(data.Bases.Find(1)->layout, TBasisTeil{}.layout) << "the data is read anyway";
    EXPECT_EQ(data.Bases.Find(5)->number, 5);

    // BaseSlotOfItem maps a position in BaseOrder to its slot: position 1 is slot 2; 3 lies past
    // the three bases and -1 before them, so both give nothing.
    EXPECT_EQ(BaseSlotOfItem(data, 1), 2);
    EXPECT_EQ(BaseSlotOfItem(data, 3), std::nullopt);
    EXPECT_EQ(BaseSlotOfItem(data, -1), std::nullopt);
    // Location 15 is 10 + 5, slot 5's from SetUpSlot.
    EXPECT_EQ(BaseSlotOfLocation(data, 15), 5);
    EXPECT_EQ(BaseSlotOfLocation(data, 0xFF), 1);
    EXPECT_EQ(BaseSlotOfLocation(data, 11), 8);
}

TEST(BaseDatSlot, MissingOrShortFileLeavesNoBaseAndWritesNothing) {
    // -1 makes the file missing; the other length is one byte short of eight game-0 records of 292
    // bytes.
    for (const std::int64_t length : {std::int64_t{-1}, std::int64_t{8 * 292 - 1}}) {
        testing::SessionFixture f;
        testing::SlotDescription slot;
        slot.bases.push_back({0, 3, {}});
        slot.bases.push_back({3, 4, {}});
        if (length < 0) {
            slot.missing = {"BASE.DAT"};
        } else {
            slot.lengths["BASE.DAT"] = length;
        }
        const auto folder = f.AddSlot(slot);
        const auto before = testing::Snapshot(folder);
        f.session.OpenSaveSlot(1);
        // Opening reports the file once; all eight records are in memory, yet none counts as a
        // base.
        EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"F1 BASE.DAT" + testing::PartsLine()});
        EXPECT_EQ(f.session.CurrentData.Bases.Count(), 8);
        EXPECT_EQ(ExistingBaseCount(f.session.CurrentData), 0);
        f.session.CurrentData.Bases.Find(0)->name = "Neu";
        // The save writes what it may, here nothing, and names the file it left alone.
        f.session.SaveAllFiles();
        EXPECT_EQ(f.TakeMessages(), (std::vector<std::string>{
                                        GetTextFmt(f.tables.Res, kResNothingToSave),
                                        GetTextFmt(f.tables.Res, kResFilesLeftAlone, "BASE.DAT")}));
        EXPECT_EQ(testing::Snapshot(folder), before);
    }
}

TEST(BaseDatSlot, MissingRecordStopsTheWriteAndFailsTheSave) {
    testing::SessionFixture f(1);
    testing::SlotDescription slot;
    slot.gameKind = 1;
    slot.bases.push_back({6, 2, {}});
    const auto folder = f.AddSlot(slot);
    const auto before = testing::Snapshot(folder);
    f.session.OpenSaveSlot(1);
    // With no records at all, the save must fail.
    f.session.CurrentData.Bases.Clear();
    EXPECT_FALSE(f.session.SaveAllFiles());
    // PROJECT.DAT is written from the base records too.
    EXPECT_EQ(f.TakeMessages(),
              (std::vector<std::string>{"F5 WriteBase", "F5 WriteProject", "A20"}));
    // A failed save leaves every file of the folder as it was.
    EXPECT_EQ(testing::Snapshot(folder), before);
}

TEST(BaseDatSlot, LoadAndSaveThroughTheSlotSequences) {
    for (int game : {0, 1}) {
        testing::SessionFixture f(game);
        testing::SlotDescription slot;
        slot.gameKind = game;
        // Bases are given out of order; BaseOrder must come back sorted.
        for (int at : {5, 0, 2}) {
            TBasisTeil base;
            base.name = "Gamma";
            slot.bases.push_back({at, 10 + at, base});
        }
        const auto folder = f.AddSlot(slot);
        const auto before = testing::Snapshot(folder);
        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        const TSpielDaten& data = f.session.CurrentData;
        EXPECT_EQ(std::vector<int>(data.BaseOrder.begin(), data.BaseOrder.begin() + 3),
                  (std::vector<int>{0, 2, 5}));
        // Location 12 is 10 + 2, slot 2's from the loop above.
        EXPECT_EQ(BaseSlotOfLocation(data, 12), 2);
        EXPECT_EQ(f.session.OriginalData.Bases.Count(), 8);

        TBasisTeil& base = *f.session.CurrentData.Bases.Find(2);
        base.name = "Abc";
        base.stores[90] = 0x0707;  // a UFO base carries entries 83..90 without a place in the file
        base.staff1 = 0;           // the builder's base has no staff: this changes nothing either
        f.session.CurrentData.Bases.Find(3)->name = "ohne Basis";
        ASSERT_TRUE(f.session.SaveAllFiles());
        const auto after = testing::Snapshot(folder);
        // Byte offset of slot 2's record in this game's layout.
        const int record = BaseDatLayoutFor(game).recordSize * 2;
        for (const auto& [name, bytes] : before) {
            testing::ByteRanges want;
            if (name == "BASE.DAT") {
                // Only "Abc" and its terminator differ from "Gamma"; the staff change, the stores
                // entry game 0 cannot hold and the edit of baseless slot 3 write nothing.
                want = {{record, record + 4}};
                // TFTD keeps entry 90 in file word 97.
                if (game == 1) want.push_back({record + 210, record + 212});
            }
            // Every other file must stay unchanged.
            EXPECT_EQ(testing::ChangedRanges(bytes, after.at(name)), want) << name;
        }
    }
}

TEST(BaseList, CopyBasePartCopiesOnlyItsPart) {
    TBasis source;
    TBasis target;
    // Eight bases in each list, so slot 4 exists in all of them.
    for (int i = 0; i < 8; ++i) {
        source.Append("Quelle");
        target.Append("Ziel");
    }
    TBasisTeil& from = *source.Find(4);
    from.layout.fill(7);
    from.buildDays.fill(9);
    from.stores.fill(33);
    from.staff1 = 1;
    from.staff2 = 2;
    from.projectCounts.fill(5);
    from.projectValues.fill(-6);
    struct Case {
        BasePart part;
        bool name, layout, stores, projects;
    };
    // Each case copies one part of slot 4 into a fresh list and checks every field against the
    // source or the untouched target: build days go with the layout, staff2 with the stores.
    for (const Case& c : {Case{BasePart::Name, true, false, false, false},
                          Case{BasePart::Layout, false, true, false, false},
                          Case{BasePart::Stores, false, false, true, false},
                          Case{BasePart::Projects, false, false, false, true},
                          Case{BasePart::All, true, true, true, true}}) {
        TBasis fresh;
        for (int i = 0; i < 8; ++i) fresh.Append("Ziel");
        ASSERT_TRUE(CopyBasePart(fresh, source, 4, c.part));
        const TBasisTeil& to = *fresh.Find(4);
        const TBasisTeil& untouched = *target.Find(4);
        EXPECT_EQ(to.name, c.name ? from.name : untouched.name);
        EXPECT_EQ(to.layout, c.layout ? from.layout : untouched.layout);
        EXPECT_EQ(to.buildDays, c.layout ? from.buildDays : untouched.buildDays);
        EXPECT_EQ(to.stores, c.stores ? from.stores : untouched.stores);
        EXPECT_EQ(to.staff2, c.stores ? from.staff2 : untouched.staff2);
        EXPECT_EQ(to.projectValues, c.projects ? from.projectValues : untouched.projectValues);
        // The slot number is the target's and no part overwrites it.
        EXPECT_EQ(to.number, 4);
    }
    // Slot 8 lies past the eight bases, so nothing is copied.
    EXPECT_FALSE(CopyBasePart(target, source, 8, BasePart::All));
}

}  // namespace
}  // namespace vorlan
