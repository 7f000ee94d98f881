// The slot as the editor knows it and the slot on disk: a save into a slot the game has saved into
// meanwhile writes nothing until the user chooses; a game file that is a link is never written
// through.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/apply.h"
#include "cli/console_dialogs.h"
#include "globals/global_files.h"
#include "platform/file_system.h"
#include "session/slot_images.h"
#include "session/slots.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

SlotDescription Campaign() {
    SlotDescription slot;
    slot.saveName = "Ostfront";
    slot.money = 4500000;
    return slot;
}

// The game saves into the slot: the money and the save's name change.
void GameSaves(SessionFixture& f, const fs::path& folder) {
    SlotDescription newer = Campaign();
    newer.saveName = "Spaeter";
    newer.money = 123456;
    testing::WriteSlot(f.dir.path() / "newer", newer);
    // Written in place, as the game does (and as copy_file would, which libstdc++ of GCC 12 fails
    // to do over an existing file on Windows).
    for (const char* file : {"LIGLOB.DAT", "SAVEINFO.DAT"}) {
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc)
            << testing::ReadWholeFile(f.dir.path() / "newer" / file);
    }
}

TEST(DiskChange, ASaveIntoASlotTheGameChangedAsksFirstAndWritesNothingUntilTold) {
    enum Choice { kReload, kSaveAnyway, kCancel };
    for (const Choice choice : {kReload, kSaveAnyway, kCancel}) {
        SCOPED_TRACE(choice);
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign());
        f.session.OpenSaveSlot(1);
        VOk(f.session, "77");
        f.TakeMessages();
        GameSaves(f, folder);
        const auto newer = Snapshot(folder);
        f.dialogs.asks = {choice == kCancel ? -1 : static_cast<int>(choice)};

        f.session.SaveClick();
        ASSERT_EQ(f.dialogs.askButtons.size(), 1u);
        EXPECT_EQ(f.dialogs.askButtons[0],
                  (std::vector<std::string>{"A" + std::to_string(kResReloadButton),
                                            "A" + std::to_string(kResSaveAnywayButton),
                                            "A" + std::to_string(kResCancelButton)}));
        const auto& asked = f.dialogs.shown.front();
        EXPECT_EQ(asked.title, "A" + std::to_string(kResSlotChangedTitle));
        const std::vector<std::string> messages = f.TakeMessages();
        const SlotBackups backups = f.session.Backups();

        if (choice == kSaveAnyway) {
            // The game's save is kept first; then only the edited bytes go into it.
            EXPECT_EQ(messages, std::vector<std::string>{"A19"});
            ASSERT_EQ(backups.List().size(), 1u);
            auto kept = Snapshot(backups.List()[0].folder);
            kept.erase(kBackupMarker);
            EXPECT_EQ(kept, newer);
            auto now = Snapshot(folder);
            EXPECT_NE(now.at("LIGLOB.DAT"), newer.at("LIGLOB.DAT"));
            now.erase("LIGLOB.DAT");
            auto rest = newer;
            rest.erase("LIGLOB.DAT");
            EXPECT_EQ(now, rest) << "the game's newer save name stays";
            EXPECT_FALSE(f.session.Modified);
            // Nothing changed on disk since: the next save asks nothing.
            VOk(f.session, "78");
            f.session.SaveClick();
            EXPECT_EQ(f.dialogs.askButtons.size(), 1u);
            EXPECT_EQ(f.session.CurrentData.Money, 78);
            continue;
        }
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_FALSE(f.session.SaveOk);
        EXPECT_EQ(Snapshot(folder), newer) << "nothing written";
        EXPECT_TRUE(backups.List().empty());
        if (choice == kReload) {
            EXPECT_FALSE(f.session.Modified);
            EXPECT_EQ(f.session.CurrentData.Money, 123456);
            EXPECT_EQ(f.session.OriginalData.SaveName, "Spaeter");
        } else {
            EXPECT_TRUE(f.session.Modified);
            EXPECT_EQ(f.session.CurrentData.Money, 77);
        }
    }
}

// The game puts a new LIGLOB.DAT in place of the old one, byte for byte the same: edits patched
// into the file opened before would go into the deleted one.
void GameReplaces(SessionFixture&, const fs::path& folder) {
    std::ofstream(folder / "LIGLOB.NEU", std::ios::binary)
        << testing::ReadWholeFile(folder / "LIGLOB.DAT");
    fs::rename(folder / "LIGLOB.NEU", folder / "LIGLOB.DAT");
}

// What the game does to the slot, and when: before the save, or while the save backs the slot
// up (after the save's first file call, which takes the slot's lock).
struct GameMove {
    void (*move)(SessionFixture&, const fs::path&) = nullptr;
    SessionFixture* f = nullptr;
    fs::path folder;
    int callsLeft = 0;
};
GameMove gameMove;

// The save asks again whenever the game wrote into the slot after the load, also while the save
// runs: looked at again right before its first byte, a file replaced counts as changed even with
// the same bytes. Told to save anyway, the save writes the edit into the game's save, and the
// data sets hold what the files hold: the game's values with the edit.
TEST(DiskChange, TheGameWritingBeforeOrDuringTheSaveIsAskedAboutFirst) {
    struct Case {
        const char* what;
        void (*move)(SessionFixture&, const fs::path&);
        bool duringBackup;
        int answer;
    };
    const Case cases[] = {
        {"replaced before", GameReplaces, false, -1},
        {"replaced during the backup", GameReplaces, true, -1},
        {"saved during the backup", GameSaves, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign());
        f.session.OpenSaveSlot(1);
        VOk(f.session, "77");
        f.TakeMessages();
        gameMove = {c.move, &f, folder, 2};
        if (c.duringBackup) {
            sys::SetCallHook([] {
                if (--gameMove.callsLeft == 0) gameMove.move(*gameMove.f, gameMove.folder);
            });
        } else {
            c.move(f, folder);
        }
        const auto game = Snapshot(folder);
        f.dialogs.asks = {c.answer};
        f.session.SaveClick();
        sys::SetCallHook(nullptr);
        EXPECT_EQ(f.dialogs.askButtons.size(), 1u);
        if (c.answer != 1) {
            EXPECT_FALSE(f.session.SaveOk);
            if (!c.duringBackup) {
                EXPECT_EQ(Snapshot(folder), game);
            }
            EXPECT_EQ(testing::ReadWholeFile(folder / "LIGLOB.DAT"), game.at("LIGLOB.DAT"));
            EXPECT_TRUE(f.session.Modified);
            continue;
        }
        EXPECT_TRUE(f.session.SaveOk);
        for (const TSpielDaten* data : {&f.session.CurrentData, &f.session.OriginalData}) {
            EXPECT_EQ(data->Money, 77);
            EXPECT_EQ(data->SaveName, "Spaeter");
        }
        f.session.LoadAllFiles();
        EXPECT_EQ(f.session.CurrentData.Money, 77);
        EXPECT_EQ(f.session.CurrentData.SaveName, "Spaeter");
    }
}

// The question names the files that changed and how many files the edits change.
TEST(DiskChange, TheQuestionNamesTheChangedFilesAndTheEditsAtStake) {
    SessionFixture f;
    f.tables.Res.entries[kResSlotChanged].text = "changed: %s";
    f.tables.Res.entries[kResEditsLost].text = "lost: %d";
    const auto folder = f.AddSlot(Campaign());
    f.session.OpenSaveSlot(1);
    VOk(f.session, "77");
    GameSaves(f, folder);
    f.session.SaveClick();
    ASSERT_FALSE(f.dialogs.shown.empty());
    EXPECT_EQ(f.dialogs.shown.back().text, "changed: SAVEINFO.DAT, LIGLOB.DAT\n\nlost: 1");
}

// "vorlan-cli apply" has nobody to ask: a slot changed between its load and its save fails the
// save, and nothing is written.
TEST(DiskChange, TheCommandLineFailsWhenTheSlotChangedBetweenLoadAndSave) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    std::ostringstream err;
    ConsoleDialogs console(err);
    Session session(console, kFileSteps);
    session.BindGame(0, f.tables);
    session.SlotFolder = folder.string() + "/";
    session.SetSessionTabsVisible(true);
    session.LoadAllFiles();
    ASSERT_TRUE(ApplyPatch(session, nlohmann::ordered_json::parse(R"({"money": 5})")).changed);
    GameSaves(f, folder);
    const auto newer = Snapshot(folder);
    session.SaveClick();
    EXPECT_FALSE(session.SaveOk);
    EXPECT_EQ(Snapshot(folder), newer);
    EXPECT_NE(err.str().find("A" + std::to_string(kResSlotChanged)), std::string::npos);
}

// A game file that is a link to a file outside the slot: the slot opens read-only with a message
// naming it, and no save writes through the link.
TEST(DiskChange, AGameFileThatIsALinkMakesTheSlotReadOnly) {
    if (!testing::CanMakeLinks()) GTEST_SKIP() << testing::kNoLinks;
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const fs::path outside = f.dir.path() / "elsewhere.dat";
    fs::rename(folder / "LIGLOB.DAT", outside);
    testing::MakeLink(outside, folder / "LIGLOB.DAT");
    const std::string before = testing::ReadWholeFile(outside);

    EXPECT_TRUE(ScanSlots(f.session.GameFolder, f.tables.Res)[0].readOnly);
    f.session.OpenSaveSlot(1);
    EXPECT_TRUE(f.session.ReadOnly);
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A" + std::to_string(kResLinkedGameFile)});
    VOk(f.session, "77");
    f.session.SaveClick();
    EXPECT_FALSE(f.session.SaveOk);
    EXPECT_EQ(testing::ReadWholeFile(outside), before);
    // Patching never opens a link, whoever asks.
    EXPECT_EQ(GameFile::Open((folder / "LIGLOB.DAT").string(), GameFile::Mode::Patch), nullptr);
    EXPECT_NE(GameFile::Open((folder / "LIGLOB.DAT").string(), GameFile::Mode::Read), nullptr);
}

}  // namespace
}  // namespace vorlan
