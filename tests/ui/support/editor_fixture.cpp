/*
 * Provides the editor tests' game folder and window: the constructor points the configured folder
 * for the game kind at a temporary directory and binds a new window to it, AddSlot writes
 * generated slots there, Open shows the window and opens one, and FileBytes reads a slot's file
 * back from disk.
 */
#include "editor_fixture.h"

#include "session_fixture.h"

namespace vorlan::testing {

namespace {

// The windows' tests read the built-in texts of the later messages (ranges, headings, step
// names): only the first fifty are numbered.
constexpr int kUiResEntries = 50;

}  // namespace

// Game kind 0 sets the UFO folder and any other kind the X-Com folder, before the window is
// created and bound.
EditorFixture::EditorFixture(int gameKind)
    : tables(NumberedTables(kUiResEntries)), gameKind(gameKind) {
    (gameKind == 0 ? configuration.UfoFolder : configuration.XComFolder) = dir.folder();
    window = std::make_unique<TUfoSave>(dialogs, configuration);
    window->BindGame(gameKind, tables);
}

std::filesystem::path EditorFixture::AddSlot(const SlotDescription& slot, int n) {
    const std::filesystem::path folder = SlotPath(dir.path(), n);
    WriteSlot(folder, slot);
    return folder;
}

void EditorFixture::Open(int n) {
    window->show();
    window->OpenSaveSlot(n);
}

// Reads the same SlotPath folder that AddSlot wrote.
std::string EditorFixture::FileBytes(const std::string& name, int n) const {
    return ReadWholeFile(SlotPath(dir.path(), n) / name);
}

SlotDescription CampaignSlot(int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.saveName = "Basis";
    slot.money = 250000;
    slot.year = 1999;
    slot.month = 2;
    slot.day = 14;
    slot.weekday = 3;
    slot.hour = 12;
    slot.minute = 0;
    slot.second = 0;
    for (std::size_t c = 0; c < slot.countries.size(); ++c) {
        // Pacts cycle 1, 2, 3 by country index; funding is 100*(c+1)+m, so country index 4 in
        // month 2 holds 502.
        slot.countries[c].pact = static_cast<std::int16_t>(1 + c % 3);
        for (std::size_t m = 0; m < 12; ++m) {
            slot.countries[c].funding[m] = static_cast<std::int16_t>(100 * (c + 1) + m);
        }
    }
    return slot;
}

}  // namespace vorlan::testing
