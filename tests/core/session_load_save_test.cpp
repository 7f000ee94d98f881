/*
 * Tests that opening a save slot and writing it back changes exactly what the edits own. A save
 * without edits writes nothing. Edits stay inside fixed byte ranges and read back in a fresh
 * session. Missing, short or unwritable files are reported and left as they are. Each test first
 * builds a slot folder with SessionFixture::AddSlot, then calls OpenSaveSlot and makes edits
 * through the NOk/VOk/ZOk/GOk helpers. It then calls SaveClick or SaveAllFiles, reads the
 * collected message keys with TakeMessages, and compares Snapshot maps of file name to bytes taken
 * before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bases/base_list.h"
#include "checks/save_check.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "session/file_reason.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::ByteRanges;
using testing::ChangedRanges;
using testing::PartsLine;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;
using Answer = Dialogs::Answer;

// Replaces the whole file with the given bytes; the temporary stream is flushed and closed at the
// end of the statement, so a Snapshot taken on the next line already sees the new content.
void Overwrite(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A campaign with something in every global file, for either game.
SlotDescription Campaign(int gameKind) {
    // Builds a slot with base 0 at location 3 and the craft triple that reads back as location 5
    // and number 3 at craft index 2. Country c gets 100 * c in every funding entry. Countries 4
    // and 9 get different pact and pending values for the pact test below.
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.saveName = "Ostfront";
    slot.money = 4500000;
    slot.year = 2041;
    slot.month = 6;
    slot.day = 14;
    slot.hour = 9;
    slot.minute = 30;
    slot.bases.push_back({0, 3, {}});
    slot.bases.back().base.name = "Berlin";
    slot.crafts.push_back({5, 2, 3});
    for (int c = 0; c < 16; ++c) slot.countries[c].funding.fill(static_cast<std::int16_t>(100 * c));
    slot.countries[4].pact = 1;
    slot.countries[4].pending = 1;
    slot.countries[9].pact = 0;
    slot.countries[9].pending = 1;
    return slot;
}

// Runs both games with both upper- and lower-case file names, since either form must round-trip
// untouched.
TEST(LoadSave, SavingWithoutEditsLeavesEveryByteOfEveryFile) {
    for (int game : {0, 1}) {
        for (bool lowerCase : {false, true}) {
            SCOPED_TRACE("game " + std::to_string(game) + (lowerCase ? " lower case" : ""));
            SessionFixture f(game);
            SlotDescription slot = Campaign(game);
            slot.lowerCaseNames = lowerCase;
            const auto folder = f.AddSlot(slot);
            const auto before = Snapshot(folder);
            ASSERT_TRUE(f.session.OpenSaveSlot(1));
            EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{});
            EXPECT_EQ(f.session.CurrentData.SaveName, "Ostfront");
            EXPECT_EQ(f.session.CurrentData.BaseLoc[0], 3);
            EXPECT_EQ(f.session.CurrentData.CraftLoc[2], 5);
            EXPECT_EQ(f.session.CurrentData.CraftNumber[2], 3);
            // Gives the nothing-to-save entry a known text so the message can be compared
            // literally.
            f.tables.Res.entries.resize(kResNothingToSave + 1);
            f.tables.Res.entries[kResNothingToSave].text = "nichts zu speichern";
            EXPECT_TRUE(f.session.SaveAllFiles());
            // Saying "saved" when nothing was written would hide that no edit arrived.
            EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"nichts zu speichern"});
            // Equal snapshots mean no file gained, lost or changed a single byte.
            EXPECT_EQ(Snapshot(folder), before);
        }
    }
}

// Content the editor would write differently: a save name filling all 26 bytes, umlauts as
// Windows-1252 bytes where the games write DOS codes, a base name of 15 bytes without its zero.
// A save without edits must still write none of it, and no file at all.
TEST(LoadSave, SavingWithoutEditsWritesNothingWhateverTheFilesHold) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        const auto folder = f.AddSlot(Campaign(game));
        std::string saveInfo = Snapshot(folder).at("SAVEINFO.DAT");
        // The replacement is exactly 26 bytes, so the name fills offsets 2 to 28 with no
        // terminator left inside it.
        saveInfo.replace(2, 26, "Z\xFCrich M\xE4rz 2041 \xC4\xD6\xDC abcde");
        Overwrite(folder / "SAVEINFO.DAT", saveInfo);
        std::string bases = Snapshot(folder).at("BASE.DAT");
        // Overwrites the first 15 bytes of BASE.DAT, base 0's name, so no zero byte ends it.
        bases.replace(0, 15, "ABCDEFGHIJKLMNO");
        Overwrite(folder / "BASE.DAT", bases);
        const auto before = Snapshot(folder);
        // Whole seconds: Windows keeps no finer time through std::filesystem.
        const auto old = std::chrono::floor<std::chrono::seconds>(
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
        // Every file is dated a day back so that a rewrite with identical bytes would still show
        // up as a new write time.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::last_write_time(entry.path(), old);

        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        // The loaded name keeps all 26 bytes even though no terminator ends it.
        EXPECT_EQ(f.session.CurrentData.SaveName.size(), 26u);
        EXPECT_EQ(f.session.CurrentData.Bases.Find(0)->name, "ABCDEFGHIJKLMNO");
        EXPECT_TRUE(f.session.SaveAllFiles());
        EXPECT_EQ(Snapshot(folder), before);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(std::filesystem::last_write_time(entry.path()), old) << entry.path();
    }
}

// Where each file may change when every global value and the funding are edited.
const std::map<std::string, ByteRanges> kOwnedRanges = {
    {"SAVEINFO.DAT", {{2, 28}, {28, 38}}},
    {"LIGLOB.DAT", {{0, 4}}},
    {"UIGLOB.DAT", {{22, 24}}},
    {"IGLOB.DAT", {{0, 2}, {4, 6}, {8, 10}, {12, 14}, {16, 18}, {20, 22}}},
};

// True when every changed range lies wholly inside one owned range. An empty list passes, and any
// change in a file that is neither listed nor DIPLOM.DAT fails.
bool Inside(const ByteRanges& changed, const std::string& file) {
    for (const auto& [begin, end] : changed) {
        bool owned = false;
        if (file == "DIPLOM.DAT") {
            // DIPLOM.DAT is checked by arithmetic on 36-byte records, with within the offset
            // inside the record. A change at 254 to 256 has within 2 and ends at record offset 4,
            // inside 2..28, so it is owned; a range crossing into the next record never is.
            const auto within = begin % 36;
            owned = begin / 36 == (end - 1) / 36 && ((within >= 2 && end - begin + within <= 28) ||
                                                     (within >= 30 && end - begin + within <= 32));
        } else if (const auto it = kOwnedRanges.find(file); it != kOwnedRanges.end()) {
            for (const auto& [ownBegin, ownEnd] : it->second)
                owned = owned || (begin >= ownBegin && end <= ownEnd);
        }
        if (!owned) return false;
    }
    return true;
}

TEST(LoadSave, EditsReachOnlyTheirOwnBytesAndReadBack) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        const auto folder = f.AddSlot(Campaign(game));
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(1);
        NOk(f.session, "Zweite Welle");
        // A value near the bottom of the 32-bit range checks that the sign survives the four money
        // bytes.
        VOk(f.session, "-2100000000");
        ZOk(f.session, {"23", "59", "58", "28", "70000", 6, 1});
        FundingInput rows;
        for (int c = 0; c < 16; ++c)
            rows[c] = {std::to_string(1000 * c + 999), PactItem(f.session.CurrentData.Pact[c])};
        rows[4].pactItem = 0;
        rows[9].pactItem = 0;
        rows[0].pactItem = 1;
        GOk(f.session, 11, rows);
        // After a successful save, Modified clears and OriginalData takes the saved values. A
        // second SaveClick must then write nothing, as the next snapshot comparison checks.
        f.session.SaveClick();
        EXPECT_FALSE(f.session.Modified);
        EXPECT_EQ(f.session.OriginalData.Money, -2100000000);
        const auto saved = Snapshot(folder);
        f.session.SaveClick();
        EXPECT_EQ(Snapshot(folder), saved);

        for (const auto& [name, bytes] : Snapshot(folder)) {
            const ByteRanges changed = ChangedRanges(before.at(name), bytes);
            EXPECT_TRUE(Inside(changed, name)) << name;
        }
        SessionFixture again(game);
        // The folder is moved into a fresh fixture's slot so the values are read from disk by a
        // new session and cannot come from the first session's memory.
        std::filesystem::rename(folder, again.SlotFolder());
        again.session.OpenSaveSlot(1);
        const TSpielDaten& read = again.session.CurrentData;
        EXPECT_EQ(read.SaveName, "Zweite Welle");
        EXPECT_EQ(read.Money, -2100000000);
        // 70000 - 65536 = 4464.
        EXPECT_EQ(read.Year, 4464);  // the low 16 bits of 70000
        EXPECT_EQ(std::vector<int>(
                      {read.Month, read.Day, read.Weekday, read.Hour, read.Minute, read.Second}),
                  std::vector<int>({1, 28, 6, 23, 59, 58}));
        // Country 7's input 7999 in column 11 reads back as 7.
        EXPECT_EQ(read.Funding[7][11], 7);
        EXPECT_EQ(read.Pact[0], kPactWithAliens);
        // Country 4 is unhappy but was left on X-Com's side: its mood stays.
        EXPECT_EQ(std::vector<int>({read.Pact[4], read.PactPending[4]}), std::vector<int>({1, 1}));
        // Country 9 had pact 0 with pending 1; choosing item 0 leaves pact 3 and clears pending.
        EXPECT_EQ(std::vector<int>({read.Pact[9], read.PactPending[9]}), std::vector<int>({3, 0}));
        const std::string saveInfo = Snapshot(again.SlotFolder()).at("SAVEINFO.DAT");
        // The ten bytes after the name are little-endian 16-bit year, month, day, hour and minute:
        // 0x1170 is 4464, 0x1c is 28, 0x17 is 23 and 0x3b is 59.
        EXPECT_EQ(saveInfo.substr(28, 10),
                  std::string("\x70\x11\x01\x00\x1c\x00\x17\x00\x3b\x00", 10));
    }
}

TEST(LoadSave, NameIsPatchedInPlaceInTheGamesCodes) {
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.saveName = "Basis";
    const auto folder = f.AddSlot(slot);
    const std::string before = Snapshot(folder).at("SAVEINFO.DAT");
    f.session.OpenSaveSlot(1);
    EXPECT_EQ(f.session.CurrentData.SaveName, "Basis");
    NOk(f.session,
        "\xF6"
        "b");  // öb
    f.session.SaveClick();
    const std::string after = Snapshot(folder).at("SAVEINFO.DAT");
    // The editor's byte is turned into the game's code before writing, followed by one terminator.
    EXPECT_EQ(after.substr(2, 3), std::string("\x94"
                                              "b\0",
                                              3));
    // Only the new name and its zero are written. The bytes after them keep what "Basis" left
    // there, so the old tail is not cleared.
    EXPECT_EQ(after.substr(5), before.substr(5));
    // OriginalData holds the name in the editor's form, not the game's.
    EXPECT_EQ(f.session.OriginalData.SaveName,
              "\xF6"
              "b");
}

// A slot lacking DIPLOM.DAT is saved whole but for that file, and every save names it.
TEST(LoadSave, MissingDiplomacyHidesFundingAndEverySaveNamesIt) {
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.missing = {"DIPLOM.DAT"};
    const auto folder = f.AddSlot(slot);
    f.session.OpenSaveSlot(1);
    // Load reports the file once, with the parts line the fixture adds; the funding tab hides
    // while the others stay.
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"F1 DIPLOM.DAT" + PartsLine()});
    EXPECT_FALSE(f.session.TabVisible(kTabGelder));
    EXPECT_TRUE(f.session.TabVisible(kTabMisc));
    const std::vector<std::string> said = {
        GetTextFmt(f.tables.Res, kResNothingToSave),
        GetTextFmt(f.tables.Res, kResFilesLeftAlone, "DIPLOM.DAT")};
    // Two saves in a row produce the same pair of messages, so the report is not given only once.
    for (int save = 0; save < 2; ++save) {
        EXPECT_TRUE(f.session.SaveAllFiles());
        EXPECT_EQ(f.TakeMessages(), said);
    }
    // Saving never creates the missing file.
    EXPECT_FALSE(std::filesystem::exists(folder / "DIPLOM.DAT"));
}

// A file the save must write that cannot be opened for writing, or that has become too short,
// stops the whole save before anything is written; the changes stay unsaved and the original
// values still show what the files hold.
TEST(LoadSave, AFileThatCannotBeWrittenBlocksTheWholeSave) {
    for (const bool shrink : {false, true}) {
        SCOPED_TRACE(shrink ? "shrunk" : "not writable");
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign(0));
        f.session.OpenSaveSlot(1);
        const auto before = Snapshot(folder);
        if (shrink) {
            // Ten bytes is shorter than UIGLOB.DAT's owned range at 22..24, so the patch cannot
            // fit.
            std::filesystem::resize_file(folder / "UIGLOB.DAT", 10);
        } else {
            // A folder in the file's place cannot be opened for patching, even by root.
            std::filesystem::remove(folder / "UIGLOB.DAT");
            std::filesystem::create_directory(folder / "UIGLOB.DAT");
        }
        // LIGLOB.DAT is blocked in both cases, so the save must name both files in one message.
        std::filesystem::remove(folder / "LIGLOB.DAT");
        std::filesystem::create_directory(folder / "LIGLOB.DAT");
        NOk(f.session, "Neu");
        VOk(f.session, "5000");
        ZOk(f.session, {"1", "1", "1", "2", "2000", 1, 1});
        // The files changed since the load: saving anyway reaches the files' own checks.
        f.dialogs.asks = {1};
        f.session.SaveClick();
        EXPECT_EQ(f.TakeMessages(), (std::vector<std::string>{"F1 LIGLOB.DAT, UIGLOB.DAT", "A20"}));
        // Modified stays set and OriginalData keeps the loaded values, because nothing was
        // written.
        EXPECT_TRUE(f.session.Modified);
        EXPECT_EQ(f.session.OriginalData.SaveName, "Ostfront");
        EXPECT_EQ(f.session.OriginalData.Year, 2041);
        EXPECT_EQ(f.session.CurrentData.SaveName, "Neu");
        // Even the files whose own patches would have fit are untouched: the checks run before any
        // write.
        for (const char* file : {"SAVEINFO.DAT", "IGLOB.DAT", "BASE.DAT", "DIPLOM.DAT"})
            EXPECT_EQ(Snapshot(folder).at(file), before.at(file)) << file;
    }
}

// A save opens only the files its edits change: one it leaves as it is may even have become
// unreadable since the load.
TEST(LoadSave, AFileTheEditsLeaveAloneIsNotOpened) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign(0));
    f.session.OpenSaveSlot(1);
    // LIGLOB.DAT is blocked, but only the name is edited, so only SAVEINFO.DAT is opened.
    std::filesystem::remove(folder / "LIGLOB.DAT");
    std::filesystem::create_directory(folder / "LIGLOB.DAT");
    NOk(f.session, "Neu");
    f.dialogs.asks = {1};
    f.session.SaveClick();
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A19"});
    // The save succeeds, so Modified clears and the new name with its zero lies at offset 2.
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(Snapshot(folder).at("SAVEINFO.DAT").substr(2, 4), std::string("Neu\0", 4));
}

// Each global file cut short: reported at load, defaults used, never written; the save writes the
// others.
TEST(LoadSave, ShortGlobalFilesAreHandledAsMissing) {
    struct Case {
        const char* file;
        std::int64_t length;
        std::string message;
    };
    // Each length is short of what the file needs. LIGLOB.DAT 3, UIGLOB.DAT 23 and IGLOB.DAT 21
    // each stop one byte before the end of the last owned range, and 571 is short of 16 records of
    // 36 bytes.
    const std::vector<Case> cases = {
        {"SAVEINFO.DAT", 27, "F1 SAVEINFO.DAT"}, {"SAVEINFO.DAT", 0, "F1 SAVEINFO.DAT"},
        {"LIGLOB.DAT", 3, "F1 LIGLOB.DAT"},      {"UIGLOB.DAT", 23, "F1 UIGLOB.DAT"},
        {"IGLOB.DAT", 21, "F1 IGLOB.DAT"},       {"DIPLOM.DAT", 571, "F1 DIPLOM.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.length));
        SessionFixture f;
        SlotDescription slot = Campaign(0);
        slot.lengths[c.file] = c.length;
        const auto folder = f.AddSlot(slot);
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(1);
        EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{c.message + PartsLine()});
        NOk(f.session, "Neu");
        VOk(f.session, "1");
        ZOk(f.session, {"1", "1", "1", "2", "2000", 1, 1});
        EXPECT_TRUE(f.session.SaveAllFiles());
        // The short file keeps its bytes while the save still returns true for the rest.
        EXPECT_EQ(Snapshot(folder).at(c.file), before.at(c.file));
    }
    // With all four global files empty, every value comes from the defaults checked below, and the
    // save name is the resource text.
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.lengths["SAVEINFO.DAT"] = 0;
    slot.lengths["LIGLOB.DAT"] = 0;
    slot.lengths["UIGLOB.DAT"] = 0;
    slot.lengths["IGLOB.DAT"] = 0;
    f.AddSlot(slot);
    f.session.OpenSaveSlot(1);
    const TSpielDaten& data = f.session.CurrentData;
    EXPECT_EQ(data.SaveName, "A3");
    EXPECT_EQ(
        std::vector<int>({data.Money, data.Year, data.Month, data.Day, data.Weekday, data.Hour}),
        std::vector<int>({0, 1999, 1, 1, 4, 12}));
}

// Any file of either game cut to any length: nothing reads or writes past an end, no file changes
// its length, and a file the load reported as unreadable comes out of the save as it went in.
TEST(LoadSave, CutFilesAreNeverGrownAndReportedOnesNeverWritten) {
    for (int game : {0, 1}) {
        const auto sizes = testing::GameFileSizes(game);
        for (int file = 0; file < kGameFileCount; ++file) {
            const std::int64_t size = sizes[static_cast<std::size_t>(file)];
            // Lengths 0, 1, half and one short of the game's size cover an empty file, a lone byte
            // and a cut inside a record. For tiny sizes some lengths repeat, which is harmless.
            for (std::int64_t length : {std::int64_t{0}, std::int64_t{1}, size / 2, size - 1}) {
                const std::string name = kGameFileNames[static_cast<std::size_t>(file)];
                SCOPED_TRACE(name + " cut to " + std::to_string(length) + " in game " +
                             std::to_string(game));
                SessionFixture f(game);
                SlotDescription slot = Campaign(game);
                slot.lengths[name] = length;
                const auto folder = f.AddSlot(slot);
                const auto before = Snapshot(folder);
                f.session.OpenSaveSlot(1);
                bool reported = false;
                // Any message naming the file counts as a report, whatever its key.
                for (const std::string& message : f.TakeMessages())
                    reported = reported || message.find(name) != std::string::npos;
                NOk(f.session, "Neu");
                VOk(f.session, "1");
                ZOk(f.session, {"1", "1", "1", "2", "2000", 1, 1});
                FundingInput rows;
                rows.fill({"5000", 1});
                GOk(f.session, 0, rows);
                // The result is not checked: with a cut file the save may fail, and only the file
                // contents matter here.
                f.session.SaveAllFiles();
                const auto after = Snapshot(folder);
                if (reported) {
                    EXPECT_EQ(after.at(name), before.at(name));
                }
                // No file may change length, whether or not its cut was reported.
                for (const auto& [other, bytes] : after)
                    EXPECT_EQ(bytes.size(), before.at(other).size()) << other;
            }
        }
    }
}

TEST(LoadSave, ShortLocationFileUsesTheRecordsThatAreThere) {
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.bases = {{0, 1, {}}, {1, 3, {}}};
    // Records are 20 bytes: 75 bytes hold records 0 to 2 whole and 15 bytes of record 3, so base 1
    // at location 3 loses its place while base 0 at location 1 keeps it.
    slot.lengths["LOC.DAT"] = 3 * 20 + 15;  // record 3 is cut
    f.AddSlot(slot);
    f.session.OpenSaveSlot(1);
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"F1 LOC.DAT" + PartsLine()});
    EXPECT_EQ(f.session.CurrentData.BaseLoc[0], 1);
    EXPECT_EQ(f.session.CurrentData.BaseLoc[1], kNoLocation);

    // An empty one is said too, instead of every base silently vanishing.
    SessionFixture empty;
    slot.lengths["LOC.DAT"] = 0;
    empty.AddSlot(slot);
    empty.session.OpenSaveSlot(1);
    EXPECT_EQ(empty.TakeMessages(), std::vector<std::string>{"F1 LOC.DAT" + PartsLine()});
    // All bases are dropped from the count when no record can be read.
    EXPECT_EQ(ExistingBaseCount(empty.session.CurrentData), 0);
}

TEST(LoadSave, MissingFilesOfLaterSubsystemsAreReportedAndHideTheirTabs) {
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.missing = {"SOLDIER.DAT", "RESEARCH.DAT", "LOC.DAT"};
    f.AddSlot(slot);
    // The entries that name what cannot be edited, numbered as the others.
    const auto entry = [](int n) { return "A" + std::to_string(n); };
    // Fills the resource table up to kResPartUfopaedia with entries whose text is "A" and their
    // number, so every part name in the message is predictable.
    for (int n = f.tables.Res.count(); n <= kResPartUfopaedia; ++n)
        f.tables.Res.entries.push_back({entry(n), n});
    f.tables.Res.entries[kResPartsNotEditable].text = entry(kResPartsNotEditable) + " %s";
    // A soldier added before the load must be gone afterwards, showing the load clears the list
    // when SOLDIER.DAT is missing.
    f.session.CurrentData.Soldiers.Append("Geist");
    f.session.OpenSaveSlot(1);
    // One message: the files, then what cannot be edited because of them (the craft for want of
    // LOC.DAT).
    EXPECT_EQ(f.TakeMessages(),
              std::vector<std::string>{
                  "F0 LOC.DAT\nF1 SOLDIER.DAT\nF1 RESEARCH.DAT\n" + entry(kResPartsNotEditable) +
                  " " + entry(kResCheckSubjectFirst + static_cast<int>(CheckSubject::Craft)) +
                  ", " + entry(kResCheckSubjectFirst + static_cast<int>(CheckSubject::Soldiers)) +
                  ", " + entry(kResPartResearch)});
    EXPECT_FALSE(f.session.TabVisible(kTabSoldier));
    // Research stays visible although RESEARCH.DAT is missing; only the soldier tab hides.
    EXPECT_TRUE(f.session.TabVisible(kTabResearch));
    EXPECT_EQ(f.session.CurrentData.Soldiers.Count(), 0);
    EXPECT_EQ(f.session.CurrentData.BaseLoc[0], kNoLocation);
    // The save writes what it may and names the files it left alone.
    f.TakeMessages();
    EXPECT_TRUE(f.session.SaveAllFiles());
    // The files-left-alone list has its own order, unlike the load message's order.
    EXPECT_EQ(f.TakeMessages().back(),
              GetTextFmt(f.tables.Res, kResFilesLeftAlone, "SOLDIER.DAT, LOC.DAT, RESEARCH.DAT"));
}

// The unsaved-changes question before another slot opens, and before the editor closes.
TEST(LoadSave, UnsavedChangesAreAskedAbout) {
    struct Case {
        Answer answer;
        bool switched;
        bool written;
    };
    // Each case gives the answer and whether the slot switches and whether money is written:
    // Cancel stays, No switches without writing, Yes writes and then switches.
    for (const Case& c : {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false},
                          Case{Answer::Yes, true, true}}) {
        SessionFixture f;
        const auto first = f.AddSlot(Campaign(0), 1);
        f.AddSlot(Campaign(0), 2);
        // The money edit lands in LIGLOB.DAT, so only that file is compared.
        const std::string money = Snapshot(first).at("LIGLOB.DAT");
        f.session.OpenSaveSlot(1);
        VOk(f.session, "77");
        f.dialogs.answers = {c.answer};
        EXPECT_EQ(f.session.OpenSaveSlot(2), c.switched);
        EXPECT_EQ(f.session.OpenSlot, c.switched ? 2 : 1);
        EXPECT_EQ(f.session.Modified, !c.switched);
        EXPECT_EQ(Snapshot(first).at("LIGLOB.DAT") != money, c.written);
        EXPECT_EQ(f.dialogs.shown[0].text, "A17");
        EXPECT_EQ(f.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
    }
    for (const Case& c : {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false},
                          Case{Answer::Yes, true, true}}) {
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign(0));
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(1);
        VOk(f.session, "77");
        f.dialogs.answers = {c.answer};
        // CloseQuery follows the same three outcomes, with a true result meaning the editor may
        // close.
        EXPECT_EQ(f.session.CloseQuery(), c.switched);
        EXPECT_EQ(f.session.Modified, !c.switched);
        EXPECT_EQ(Snapshot(folder) != before, c.written);
    }
}

// "&Zurück" with unsaved changes asks first: Yes saves now, No drops the changes, Cancel stays.
TEST(LoadSave, LeavingTheSlotAsksAboutUnsavedChanges) {
    struct Case {
        Answer answer;
        bool left;
        bool written;
    };
    for (const Case& c : {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false},
                          Case{Answer::Yes, true, true}}) {
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign(0));
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(1);
        VOk(f.session, "77");
        f.dialogs.answers = {c.answer};
        EXPECT_EQ(f.session.CloseSlot(), c.left);
        EXPECT_EQ(f.dialogs.shown[0].text, "A36");
        // Leaving sets OpenSlot to 0 and hides the slot's tabs.
        EXPECT_EQ(f.session.OpenSlot, c.left ? 0 : 1);
        EXPECT_EQ(f.session.TabVisible(kTabMisc), !c.left);
        EXPECT_EQ(f.session.Modified, !c.left);
        EXPECT_EQ(Snapshot(folder) != before, c.written);
        // After No, CurrentData is back at the loaded money; after Cancel or Yes it keeps the
        // edit.
        EXPECT_EQ(f.session.CurrentData.Money, c.answer == Answer::No ? 4500000 : 77);
    }
    SessionFixture f;
    f.AddSlot(Campaign(0));
    f.session.OpenSaveSlot(1);
    EXPECT_TRUE(f.session.CloseSlot());
    EXPECT_TRUE(f.dialogs.shown.empty()) << "nothing to ask without changes";

    // Leaving the slot list before any slot was opened, in either game: no question, no box.
    for (int gameKind : {0, 1}) {
        SessionFixture none(gameKind);
        none.AddSlot(Campaign(gameKind));
        EXPECT_TRUE(none.session.CloseSlot());
        EXPECT_TRUE(none.session.CloseSlot());
        // The streamed text is evaluated only when the expectation fails, that is when shown is
        // not empty, so front() always has an element to read.
        EXPECT_TRUE(none.dialogs.shown.empty()) << none.dialogs.shown.front().text;
        none.session.OpenSaveSlot(1);
        // Closing twice with no slot open does not stop the slot from loading normally afterwards.
        EXPECT_EQ(none.session.CurrentData.Bases.Find(0)->name, "Berlin");
    }
}

// "Ja" to the question whose save then fails: the changes stay, and so does the slot.
TEST(LoadSave, AFailedSaveAfterTheQuestionKeepsSlotAndChanges) {
    SessionFixture f;
    const auto first = f.AddSlot(Campaign(0), 1);
    f.AddSlot(Campaign(0), 2);
    f.session.OpenSaveSlot(1);
    VOk(f.session, "77");
    std::filesystem::remove(first / "LIGLOB.DAT");
    // A folder in LIGLOB.DAT's place makes every save of the money edit fail.
    std::filesystem::create_directory(first / "LIGLOB.DAT");
    // One Yes for each of the three questions below; each triggers a save that fails, so each call
    // returns false.
    f.dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(f.session.OpenSaveSlot(2));
    EXPECT_FALSE(f.session.CloseSlot());
    EXPECT_FALSE(f.session.CloseQuery());
    EXPECT_EQ(f.session.OpenSlot, 1);
    EXPECT_TRUE(f.session.Modified);
    EXPECT_EQ(f.session.CurrentData.Money, 77);
    EXPECT_EQ(f.session.OriginalData.Money, 4500000);
}

TEST(LoadSave, TheOpenSlotIsNeitherAskedAboutNorReloaded) {
    SessionFixture f;
    f.AddSlot(Campaign(0));
    f.session.OpenSaveSlot(1);
    VOk(f.session, "77");
    f.dialogs.shown.clear();
    // Reopening the open slot returns false, asks nothing and keeps the edit.
    EXPECT_FALSE(f.session.OpenSaveSlot(1));
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(f.session.CurrentData.Money, 77);
    f.dialogs.answers = {Answer::No};
    f.session.CloseSlot();
    EXPECT_FALSE(f.session.TabVisible(kTabInfo));
    // After No drops the changes, the same slot loads again from disk.
    EXPECT_TRUE(f.session.OpenSaveSlot(1));
    EXPECT_EQ(f.session.CurrentData.Money, 4500000);
}

// Records every view call as a string in order of arrival, so the test can compare whole
// sequences.
struct RecordingView : SessionView {
    void TabVisibilityChanged(int tab, bool visible) override {
        calls.push_back((visible ? "show " : "hide ") + std::to_string(tab));
    }
    void RefreshTab(int tab) override { calls.push_back("refresh " + std::to_string(tab)); }
    std::vector<std::string> calls;
};

TEST(LoadSave, TheWindowHearsOfTabsAndRefreshesInOrder) {
    SessionFixture f;
    SlotDescription slot = Campaign(0);
    slot.missing = {"UP.DAT"};
    f.AddSlot(slot);
    RecordingView view;
    f.session.SetView(&view);
    // On load every tab from 1 to 10 is shown first, then tab 10 is hidden with UP.DAT missing.
    // The refreshes follow, and tab 10 is never refreshed.
    f.session.OpenSaveSlot(1);
    // Information, Verschiedenes, bases, craft, soldiers, funding, containment, transfers,
    // research.
    std::vector<std::string> refresh;
    for (int tab : {1, 2, 3, 5, 4, 7, 8, 9, 6}) refresh.push_back("refresh " + std::to_string(tab));
    std::vector<std::string> expected;
    for (int tab = 1; tab <= 10; ++tab) expected.push_back("show " + std::to_string(tab));
    expected.push_back("hide 10");
    expected.insert(expected.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(view.calls, expected);

    view.calls.clear();
    // A save sends only the refreshes, in the same order, and no show or hide.
    f.session.SaveAllFiles();
    EXPECT_EQ(view.calls, refresh);
}

}  // namespace
}  // namespace vorlan
