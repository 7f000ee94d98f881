#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session/slots.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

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
    slot.lengths["SAVEINFO.DAT"] = 20;
    f.AddSlot(slot, 5);
    f.AddSlot(SlotDescription{}, 3);
    std::filesystem::remove(f.SlotFolder(3) / "SAVEINFO.DAT");
    std::filesystem::create_directory(f.SlotFolder(3) / "SAVEINFO.DAT");

    const auto slots = ScanSlots(f.session.GameFolder, f.tables.Res);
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

TEST(Slots, SlotFoldersAreFoundInAnyLetterCase) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "game_2");
    const auto sep = std::string(1, std::filesystem::path::preferred_separator);
    EXPECT_EQ(SlotFolderOf(dir.folder(), 2), dir.folder() + "game_2" + sep);
    EXPECT_EQ(SlotFolderOf(dir.folder(), 10), dir.folder() + "GAME_10" + sep);
    EXPECT_EQ(SlotFolderOf("", 3), "GAME_3" + sep);
}

TEST(Slots, SelectCaptionFallsBackToTheProgramsOwnText) {
    EXPECT_EQ(SlotCaption(TText(), 3), "Spielstand Nr. 3");
    TText captions;
    captions.entries.resize(22);
    captions.entries[21].text = "Slot %d von 10";
    EXPECT_EQ(SlotCaption(captions, 10), "Slot 10 von 10");
}

}  // namespace
}  // namespace vorlan
