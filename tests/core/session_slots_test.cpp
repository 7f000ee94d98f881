/*
 * Tests the listing and opening of save slots: how ScanSlots names and enables each of the ten
 * slot buttons, when a slot counts as write-protected or as belonging to the other game, the game
 * guessed from file sizes, the report for a game folder without slots, the letter case of slot
 * folder names, and the select caption. SessionFixture writes slot folders from a SlotDescription
 * and exposes its session, tables and dialogs. AddSlotTexts gives the Res table short codes such
 * as "A49 %s", so each expected message shows which text was used and what was put into it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/slot_images.h"
#include "session/slots.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// Slots 1, 4 and 10 are readable, and slot 4's file names are written in lower case. Slot 5 has a
// SAVEINFO.DAT cut to 20 bytes, slot 3 has a folder where that file should be, and slots 2 and 6
// were never made. Buttons are indexed n - 1. Disabled buttons take the fixture's unknown text
// "A1", and an empty table falls back to the program's own "--- Unknown ---".
TEST(Slots, ButtonsShowNamesOrTheUnknownText) {
    SessionFixture f;
    SlotDescription slot;
    slot.saveName = "\xD6lfeld";  // Ölfeld, stored as 0x99
    f.AddSlot(slot, 1);
    slot.saveName = "klein";
    slot.lowerCaseNames = true;
    f.AddSlot(slot, 4);
    slot.lowerCaseNames = false;
    slot.saveName = "zehn";
    f.AddSlot(slot, 10);
    // Shorter than the 40 bytes SAVEINFO.DAT has in both games.
    slot.lengths["SAVEINFO.DAT"] = 20;
    f.AddSlot(slot, 5);
    f.AddSlot(SlotDescription{}, 3);
    std::filesystem::remove(f.SlotFolder(3) / "SAVEINFO.DAT");
    std::filesystem::create_directory(f.SlotFolder(3) / "SAVEINFO.DAT");

    const auto slots = ScanSlots(f.session.GameFolder, f.tables.Res);
    // The file holds 0x99 at byte 2 while ScanSlots returns the name with 0xD6, so the scan
    // converts between the two codings.
    EXPECT_EQ(testing::Snapshot(f.SlotFolder(1)).at("SAVEINFO.DAT")[2], '\x99');
    const std::vector<std::pair<int, std::string>> named = {
        {1, "\xD6lfeld"}, {4, "klein"}, {10, "zehn"}};
    for (const auto& [n, name] : named) {
        EXPECT_TRUE(slots[n - 1].enabled) << n;
        EXPECT_EQ(slots[n - 1].name, name);
    }
    for (int n : {2, 3, 5, 6}) {
        EXPECT_FALSE(slots[n - 1].enabled) << n;
        EXPECT_EQ(slots[n - 1].name, "A1");
    }
    EXPECT_EQ(ScanSlots("", TText())[0].name, "--- Unknown ---");
}

// The slot texts in the numbered tables, the folder message with its folder.
void AddSlotTexts(TextTables& tables) {
    // Grows the table just enough for the highest of the three indices and never shrinks a table
    // that is already larger.
    constexpr std::size_t kCount = kResReadOnlySlot + 1;
    if (tables.Res.entries.size() < kCount) tables.Res.entries.resize(kCount);
    tables.Res.entries[kResNoSlots].text = "A49 %s";
    tables.Res.entries[kResReadOnlyMark].text = "A50";
    tables.Res.entries[kResReadOnlySlot].text = "A51";
}

// Nobody may write the file, as with a copy from a CD (root included, who could write it).
void WriteProtect(const std::filesystem::path& file) {
    using std::filesystem::perms;
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
}

// Slot 1 has a read-only BASE.DAT and slot 2 a read-only SAVEINFO.DAT. Both stay enabled, are
// flagged readOnly and get " A50" after their name. Slots 3 and 4 are plain "CD", even though a
// file is missing or replaced by a folder. Without texts the mark falls back to
// "(schreibgeschützt)".
TEST(Slots, WriteProtectedSlotsAreListedByNameWithAMark) {
    SessionFixture f;
    AddSlotTexts(f.tables);
    SlotDescription slot;
    slot.saveName = "CD";
    for (int n = 1; n <= 4; ++n) f.AddSlot(slot, n);
    WriteProtect(f.SlotFolder(1) / "BASE.DAT");
    WriteProtect(f.SlotFolder(2) / "SAVEINFO.DAT");
    // A missing file or a folder in a file's place is the load's business, not a protection.
    std::filesystem::remove(f.SlotFolder(3) / "UP.DAT");
    std::filesystem::remove(f.SlotFolder(4) / "BASE.DAT");
    std::filesystem::create_directory(f.SlotFolder(4) / "BASE.DAT");

    const auto slots = ScanSlots(f.session.GameFolder, f.tables.Res);
    for (int n = 1; n <= 4; ++n) {
        const bool protectedSlot = n <= 2;
        EXPECT_TRUE(slots[n - 1].enabled) << n;
        EXPECT_EQ(slots[n - 1].readOnly, protectedSlot) << n;
        EXPECT_EQ(slots[n - 1].name, protectedSlot ? "CD A50" : "CD") << n;
        // SlotWriteProtected takes the folder as a string ending in "/", and it must agree with
        // the readOnly flag of the scan.
        EXPECT_EQ(SlotWriteProtected(f.SlotFolder(n).string() + "/"), protectedSlot) << n;
    }
    EXPECT_EQ(ScanSlots(f.session.GameFolder, TText())[0].name, "CD (schreibgesch\xFCtzt)");
}

// One read-only file makes the whole slot read-only. Opening it, SaveClick and RestoreBackup each
// show "A51" and write nothing, and Modified stays set because the save did not happen.
TEST(Slots, AWriteProtectedSlotOpensForViewingAndIsNeverWritten) {
    SessionFixture f;
    AddSlotTexts(f.tables);
    const auto folder = f.AddSlot(SlotDescription{}, 1);
    f.AddSlot(SlotDescription{}, 2);
    WriteProtect(folder / "SOLDIER.DAT");
    const auto before = Snapshot(folder);

    ASSERT_TRUE(f.session.OpenSaveSlot(1));
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A51"});
    EXPECT_TRUE(f.session.ReadOnly);
    EXPECT_FALSE(f.session.CanSave());
    f.session.CurrentData.SaveName = "Neu";
    f.session.Modified = true;
    f.session.SaveClick();
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A51"});
    EXPECT_TRUE(f.session.Modified);
    EXPECT_FALSE(f.session.RestoreBackup("20240101-120000"));
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A51"});
    EXPECT_EQ(Snapshot(folder), before);

    // Leaving never asks: a "Ja" could only repeat that nothing can be written.
    ASSERT_TRUE(f.session.OpenSaveSlot(2));
    // No dialog at all, although Modified is set: switching away from a read-only slot asks
    // nothing.
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_FALSE(f.session.ReadOnly);
    EXPECT_TRUE(f.session.CanSave());
    EXPECT_EQ(Snapshot(folder), before);
}

// GameOfSizes decides the game from the file sizes of a slot and gives nullopt when they point to
// neither game or to both.
TEST(Slots, TheGameIsToldByTheFilesWhoseSizesDiffer) {
    const auto sizes = [](int gameKind) {
        SlotSizes sizes;
        const auto real = testing::GameFileSizes(gameKind);
        // SlotSizes entries can be reset, so an entry left unset stands for a missing file.
        for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = real[i];
        return sizes;
    };
    SlotSizes ufoWithShortSoldiers = sizes(0);
    ufoWithShortSoldiers[kSoldierDat] = 100;
    SlotSizes tftdWithoutCraft = sizes(1);
    tftdWithoutCraft[kCraftDat].reset();
    SlotSizes mixed = sizes(0);
    mixed[kBaseDat] = sizes(1)[kBaseDat];
    SlotSizes sharedOnly;
    // These five files have the same size in both games (see EveryFileKeepsTheGamesSize), so
    // together they tell no game.
    for (const int file : {kSaveInfoDat, kLiglobDat, kLocDat, kDiplomDat, kTransferDat})
        sharedOnly[static_cast<std::size_t>(file)] = sizes(0)[static_cast<std::size_t>(file)];
    const struct {
        const char* what;
        SlotSizes sizes;
        std::optional<int> game;
    } cases[] = {
        {"UFO", sizes(0), 0},
        {"TFTD", sizes(1), 1},
        {"a damaged file does not hide the game", ufoWithShortSoldiers, 0},
        {"a missing file does not either", tftdWithoutCraft, 1},
        {"files of both games tell none", mixed, std::nullopt},
        {"only files both games share", sharedOnly, std::nullopt},
        {"no files", SlotSizes{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(GameOfSizes(c.sizes), c.game) << c.what;
}

// The session is for game 1. Slot 1 is a UFO slot and slot 2 a TFTD slot. Passing the game to
// ScanSlots marks only slot 1, with "(A223 UFO)", and sets otherGame.
TEST(Slots, ASlotOfTheOtherGameIsMarkedAndNotOpened) {
    SessionFixture f(1);
    AddSlotTexts(f.tables);
    f.tables.Res.entries.resize(kResOtherGameSlot + 1);
    f.tables.Res.entries[kResUfoName].text = "UFO";
    f.tables.Res.entries[kResXComName].text = "TFTD";
    f.tables.Res.entries[kResOtherGameMark].text = "(A223 %s)";
    f.tables.Res.entries[kResOtherGameSlot].text = "A224 %s %s %s";
    SlotDescription slot;
    slot.saveName = "Alt";
    const auto ufoFolder = f.AddSlot(slot, 1);
    slot.gameKind = 1;
    slot.saveName = "Tief";
    f.AddSlot(slot, 2);
    const auto before = Snapshot(ufoFolder);

    const auto slots = ScanSlots(f.session.GameFolder, f.tables.Res, 1);
    EXPECT_EQ(slots[0].name, "Alt (A223 UFO)");
    EXPECT_TRUE(slots[0].otherGame);
    EXPECT_EQ(slots[1].name, "Tief");
    EXPECT_FALSE(slots[1].otherGame);
    // Without a game chosen (vorlan-cli slots) no slot is the other game's.
    EXPECT_EQ(ScanSlots(f.session.GameFolder, f.tables.Res)[0].name, "Alt");

    // The refusal names the slot folder, then the slot's game and then the session's game.
    // OpenSlot stays 0 because nothing was opened.
    EXPECT_FALSE(f.session.OpenSaveSlot(1));
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{
                                    "A224 " + SlotFolderOf(f.session.GameFolder, 1) + " UFO TFTD"});
    EXPECT_EQ(f.session.OpenSlot, 0);
    // Not even asked about unsaved changes: nothing of the open slot is at stake.
    ASSERT_TRUE(f.session.OpenSaveSlot(2));
    f.session.CurrentData.SaveName = "Neu";
    f.session.Modified = true;
    // Slot 2 is open with unsaved changes, yet only the single A224 box appears, and slot 2 stays
    // open.
    EXPECT_FALSE(f.session.OpenSaveSlot(1));
    EXPECT_EQ(f.TakeMessages().size(), 1u);
    EXPECT_EQ(f.session.OpenSlot, 2);
    EXPECT_EQ(Snapshot(ufoFolder), before);
}

// Two calls report two folders: one that does not exist and one that is empty. Each report is a
// single "A49 <folder>" box and returns true.
TEST(Slots, AGameFolderWithoutSlotsIsReportedOnceByName) {
    SessionFixture f;
    AddSlotTexts(f.tables);
    const std::string missing = f.dir.folder() + "nowhere/";
    EXPECT_TRUE(ReportMissingSlots(missing, f.tables.Res, f.dialogs));
    EXPECT_TRUE(ReportMissingSlots(f.dir.folder(), f.tables.Res, f.dialogs));
    EXPECT_EQ(f.TakeMessages(),
              (std::vector<std::string>{"A49 " + missing, "A49 " + f.dir.folder()}));

    // A lower-case "game_10" still counts as a slot, so the report returns false and shows
    // nothing.
    std::filesystem::create_directory(f.dir.path() / "game_10");
    EXPECT_FALSE(ReportMissingSlots(f.dir.folder(), f.tables.Res, f.dialogs));
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(Slots, SlotFoldersAreFoundInAnyLetterCase) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "game_2");
    const auto sep = std::string(1, std::filesystem::path::preferred_separator);
#ifdef _WIN32
    // Windows finds a folder whatever the letter case of the name asked for.
    EXPECT_EQ(SlotFolderOf(dir.folder(), 2), dir.folder() + "GAME_2" + sep);
#else
    // On other systems an existing folder is returned with its name as it is on disk. Slot 10 has
    // no folder, so it gets the upper-case name, and an empty game folder gives a relative name.
    EXPECT_EQ(SlotFolderOf(dir.folder(), 2), dir.folder() + "game_2" + sep);
#endif
    EXPECT_EQ(SlotFolderOf(dir.folder(), 10), dir.folder() + "GAME_10" + sep);
    EXPECT_EQ(SlotFolderOf("", 3), "GAME_3" + sep);
}

// Without a table entry 21 the caption is the built-in German text. With the entry, it is used as
// a format whose %d receives the slot number.
TEST(Slots, SelectCaptionFallsBackToTheProgramsOwnText) {
    EXPECT_EQ(SlotCaption(TText(), 3), "Spielstand Nr. 3");
    TText captions;
    captions.entries.resize(22);
    captions.entries[21].text = "Slot %d von 10";
    EXPECT_EQ(SlotCaption(captions, 10), "Slot 10 von 10");
}

}  // namespace
}  // namespace vorlan
