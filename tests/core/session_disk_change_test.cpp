// The slot as the editor knows it and the slot on disk: a save into a slot the game has saved into
// meanwhile writes nothing until the user chooses; a game file that is a link is never written
// through.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
#include "soldiers/soldier_edit.h"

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
    bool leftOut = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows lets no program write or replace a file another holds open without sharing it,
        // and the save holds the slot's files open while it backs them up: there the game cannot
        // write during the backup.
        if (sys::IsWindows() && c.duringBackup) {
            leftOut = true;
            continue;
        }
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
    if (leftOut) {
        GTEST_SKIP() << "the cases of the game writing during the save's backup: Windows refuses "
                        "to write or replace a file the save holds open";
    }
}

// A value of the game's save in the slot's file, as the file holds it.
std::uint32_t Word32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(offset + i)))
                 << (8 * i);
    return value;
}

// The game saved between the load and the save, and the player saves anyway: each field he
// edited goes into the game's save whole, however many bytes the edit shares with the value as
// loaded, and nothing else of the game's save changes. Money loaded as 4,500,208 (0x0044AAF0) and
// a soldier "Jane Doe"; the game wrote 7,820,400 and "Rahul Patel"; the edits 4,215,536
// (0x004052F0) and "Jack" came out 4,215,408 and "Rack" when only the bytes where the edit
// differs from the loaded value were written.
TEST(DiskChange, SavedAnywayEveryEditedFieldGoesInWhole) {
    for (const int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        SlotDescription loaded = Campaign();
        loaded.gameKind = game;
        loaded.money = 4500208;
        loaded.soldiers.resize(2);
        loaded.soldiers[0].name = "Jane Doe";
        loaded.soldiers[1].name = "Max Muster";
        const auto folder = f.AddSlot(loaded);
        f.session.OpenSaveSlot(1);
        VOk(f.session, "4215536");
        TSoldatTeil& soldier = *f.session.CurrentData.Soldiers.Find(0);
        SoldierForm form = SoldierFormOf(soldier);
        form.name = "Jack";
        AcceptSoldier(f.session, soldier, form);
        f.TakeMessages();

        SlotDescription newer = loaded;
        newer.saveName = "Spaeter";
        newer.money = 7820400;
        newer.soldiers[0].name = "Rahul Patel";
        newer.soldiers[1].kills = 9;
        testing::WriteSlot(f.dir.path() / "newer", newer);
        for (const char* file : {"SAVEINFO.DAT", "LIGLOB.DAT", "SOLDIER.DAT"}) {
            std::ofstream(folder / file, std::ios::binary | std::ios::trunc)
                << testing::ReadWholeFile(f.dir.path() / "newer" / file);
        }
        const auto gameSave = Snapshot(folder);
        f.dialogs.asks = {1};
        f.session.SaveClick();
        ASSERT_TRUE(f.session.SaveOk);

        const auto now = Snapshot(folder);
        EXPECT_EQ(Word32At(now.at("LIGLOB.DAT"), 0), 4215536u);
        // Only the money's four bytes and the soldier's name field differ from the game's save.
        const std::int64_t name = game == 0 ? 16 : 35;
        const std::map<std::string, std::pair<std::int64_t, std::int64_t>> edited = {
            {"LIGLOB.DAT", {0, 4}}, {"SOLDIER.DAT", {name, name + 21}}};
        for (const auto& [file, bytes] : now) {
            for (const auto& [begin, end] : testing::ChangedRanges(gameSave.at(file), bytes)) {
                const auto field = edited.find(file);
                EXPECT_TRUE(field != edited.end() && begin >= field->second.first &&
                            end <= field->second.second)
                    << file << " " << begin << ".." << end;
            }
        }
        SessionFixture again(game);
        fs::rename(folder, again.SlotFolder());
        again.session.OpenSaveSlot(1);
        const TSpielDaten& read = again.session.CurrentData;
        EXPECT_EQ(read.Money, 4215536);
        EXPECT_EQ(read.SaveName, "Spaeter");
        EXPECT_EQ(read.Soldiers.Find(0)->name, "Jack");
        EXPECT_EQ(read.Soldiers.Find(1)->kills, 9);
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
