// Backups of a slot: made before the first save that writes, blocking the save when they fail,
// restored byte for byte, pruned without touching anything the program did not make.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli.h"
#include "globals/global_files.h"
#include "session/backup.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;
using Answer = Dialogs::Answer;

SlotDescription Campaign(int gameKind = 0) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.saveName = "Ostfront";
    slot.money = 4500000;
    return slot;
}

// The files a backup holds, without the marker that says the program made it.
std::map<std::string, std::string> BackedUp(const fs::path& backup) {
    auto files = Snapshot(backup);
    EXPECT_EQ(files.erase(kBackupMarker), 1u) << backup;
    return files;
}

std::vector<std::string> Names(const std::vector<BackupEntry>& entries) {
    std::vector<std::string> names;
    for (const BackupEntry& entry : entries) names.push_back(entry.name);
    return names;
}

BackupClock::time_point At(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return BackupClock::from_time_t(std::mktime(&local));
}

TEST(Backup, FirstSaveThatWritesBacksTheSlotUpOnce) {
    for (const int gameKind : {0, 1}) {
        SCOPED_TRACE(gameKind);
        SessionFixture f(gameKind);
        const auto folder = f.AddSlot(Campaign(gameKind), 3);
        // A file the editor does not know is part of the slot and of its backup.
        std::ofstream(folder / "MISSDAT.DAT", std::ios::binary) << "tactical";
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(3);
        const SlotBackups backups = f.session.Backups();
        EXPECT_EQ(backups.Folder(), f.dir.folder() + "Vorlan-Sicherungen/GAME_3/");

        f.session.SaveClick();
        EXPECT_TRUE(backups.List().empty()) << "a save that writes nothing backs nothing up";

        VOk(f.session, "77");
        f.session.SaveClick();
        ASSERT_FALSE(f.session.Modified);
        const auto made = backups.List();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(BackedUp(made[0].folder), before) << "the slot as it was before the save";

        VOk(f.session, "78");
        f.session.SaveClick();
        EXPECT_EQ(backups.List().size(), 1u) << "one backup per slot and run";
    }
}

// A backup that cannot be made stops the save before a byte is written and says why.
TEST(Backup, FailedBackupBlocksTheSave) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    f.session.OpenSaveSlot(1);
    const auto before = Snapshot(folder);
    // A file where the backup folder should be: no folder can be made there, even by root.
    f.session.BackupDir = f.dir.Write("blocked", "x");
    VOk(f.session, "77");
    f.TakeMessages();
    f.session.SaveClick();
    const auto messages = f.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "A38\n\n" + GetTextFmt(f.tables.Res, kResBackupDirHint));
    EXPECT_FALSE(f.session.SaveOk);
    EXPECT_TRUE(f.session.Modified);
    EXPECT_EQ(f.session.OriginalData.Money, 4500000);
    EXPECT_EQ(Snapshot(folder), before);

    // Once the folder can be made, the same edit saves.
    f.session.BackupDir = f.dir.folder() + "elsewhere";
    f.session.SaveClick();
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.session.Backups().List().size(), 1u);
    EXPECT_TRUE(fs::is_directory(f.dir.path() / "elsewhere" / "GAME_1"));
}

// The common causes are told in the program's language, with the path; any other in the
// system's words. Every message points to BACKUPDIR=.
TEST(Backup, FailedBackupNamesTheCauseInTheProgramsLanguage) {
    TText res;
    for (int n = 0; n < kResBackupDirHint; ++n) {
        res.entries.push_back({"A" + std::to_string(n) + "(%s)", n});
    }
    res.entries.push_back({"A" + std::to_string(kResBackupDirHint), kResBackupDirHint});
    const auto failure = [](std::errc cause) {
        return BackupResult{false, "", "/b/x: system words", std::make_error_code(cause), "/b/x"};
    };
    const std::string hint = "\n\nA" + std::to_string(kResBackupDirHint);
    const auto withReason = [&](int number) {
        return "A38(A" + std::to_string(number) + "(/b/x))" + hint;
    };
    struct Case {
        BackupResult backup;
        std::string text;
    };
    for (const Case& c : {
             Case{failure(std::errc::permission_denied), withReason(kResBackupNoPermission)},
             Case{failure(std::errc::operation_not_permitted), withReason(kResBackupNoPermission)},
             Case{failure(std::errc::no_space_on_device), withReason(kResBackupDiskFull)},
             Case{failure(std::errc::read_only_file_system), withReason(kResBackupReadOnly)},
             Case{failure(std::errc::not_a_directory), "A38(/b/x: system words)" + hint},
             Case{BackupResult{false, "", "/b/.vorlan-sicherung"},
                  "A38(/b/.vorlan-sicherung)" + hint},
         }) {
        EXPECT_EQ(BackupFailedText(res, c.backup), c.text);
    }
    // The system's code comes through from a failed backup.
    testing::TempDir dir;
    const std::string slot = dir.folder() + "GAME_1/";
    fs::create_directories(slot);
    const BackupResult blocked =
        SlotBackups(dir.Write("blocked", "x"), slot).Make(At(2026, 1, 1, 0, 0, 0));
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(blocked.cause, std::errc::not_a_directory);
    EXPECT_EQ(blocked.path, dir.folder() + "blocked/GAME_1/");
}

TEST(Backup, RestoreBringsBackEveryByteAndBacksUpThePresentFirst) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const auto original = Snapshot(folder);
    const SlotBackups backups(f.session.BackupDir, folder.string());
    const BackupResult first = backups.Make(At(2026, 12, 14, 6, 30, 12));
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.name, "2026-12-14_06-30-12");

    // Changed, cut and removed files all come back; a file the backup lacks is left alone.
    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "garbage";
    fs::resize_file(folder / "SOLDIER.DAT", 100);
    fs::remove(folder / "UP.DAT");
    std::ofstream(folder / "NOTES.TXT") << "mine";
    const auto changed = Snapshot(folder);

    const BackupResult restored = backups.Restore(first.name, At(2026, 12, 14, 7, 0, 0));
    ASSERT_TRUE(restored.ok) << restored.error;
    EXPECT_EQ(restored.name, "2026-12-14_07-00-00");
    auto now = Snapshot(folder);
    EXPECT_EQ(now.extract("NOTES.TXT").mapped(), "mine");
    EXPECT_EQ(now, original);
    EXPECT_EQ(BackedUp(backups.Folder() + restored.name), changed) << "the state before it";
    EXPECT_EQ(Names(backups.List()), (std::vector<std::string>{restored.name, first.name}));

    const BackupResult unknown = backups.Restore("2001-01-01_00-00-00", At(2026, 12, 14, 8, 0, 0));
    EXPECT_FALSE(unknown.ok);
    EXPECT_TRUE(unknown.name.empty()) << "nothing backed up, nothing written";
}

// The oldest backup and the newest nine stay; folders the program did not make are never touched,
// even when their names look like its own.
TEST(Backup, PruningKeepsOldestAndNewestNineAndOnlyTouchesItsOwnFolders) {
    testing::TempDir dir;
    const fs::path slot = dir.path() / "GAME_2";
    fs::create_directories(slot);
    std::ofstream(slot / "SAVEINFO.DAT") << "x";
    const SlotBackups backups(dir.folder() + "b", slot.string());
    const fs::path foreign = fs::path(backups.Folder()) / "2000-01-01_00-00-00";
    fs::create_directories(foreign);
    fs::create_directories(fs::path(backups.Folder()) / "Urlaub");

    std::vector<std::string> made;
    for (int i = 0; i < 12; ++i) {
        const BackupResult result = backups.Make(At(2026, 1, 1 + i, 10, 0, 0));
        ASSERT_TRUE(result.ok) << result.error;
        made.push_back(result.name);
    }
    // Two in one second get a counter, and order by it.
    const BackupResult again = backups.Make(At(2026, 1, 12, 10, 0, 0));
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.name, "2026-01-12_10-00-00_2");
    made.push_back(again.name);

    std::vector<std::string> kept(made.rbegin(), made.rbegin() + 9);
    kept.push_back(made.front());
    EXPECT_EQ(Names(backups.List()), kept);
    EXPECT_TRUE(fs::is_directory(foreign));
    EXPECT_TRUE(fs::is_directory(fs::path(backups.Folder()) / "Urlaub"));
}

TEST(Backup, NamesAreRecognisedStrictly) {
    const std::pair<const char*, bool> cases[] = {
        {"2026-12-14_06-30-12", true},           {"2026-12-14_06-30-12_3", true},
        {"2026-12-14_06-30-12_", false},         {"2026-12-14_06-30-12_x", false},
        {"2026-12-14 06-30-12", false},          {"2026-12-1_06-30-12", false},
        {".partial-2026-12-14_06-30-12", false}, {"Urlaub", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(IsBackupName(name), valid) << name;
    EXPECT_EQ(BackupDate("2026-12-14_06-30-12_2"), "2026-12-14");
    EXPECT_EQ(BackupTime("2026-12-14_06-30-12_2"), "06:30:12");
}

TEST(Backup, RestoreFromTheMenuAsksAndReloads) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    f.session.OpenSaveSlot(1);
    f.session.RestoreClick();
    EXPECT_EQ(f.TakeMessages(), std::vector<std::string>{"A39"});

    const auto original = Snapshot(folder);
    VOk(f.session, "77");
    f.session.SaveClick();
    ASSERT_EQ(f.session.CurrentData.Money, 77);
    // A file lost since hides its tab; the restore brings both back.
    fs::remove(folder / "DIPLOM.DAT");
    f.session.LoadAllFiles();
    ASSERT_FALSE(f.session.TabVisible(kTabGelder));
    VOk(f.session, "78");
    f.dialogs.shown.clear();

    // Cancelling the list or answering No changes nothing.
    f.dialogs.choices = {-1, 0};
    f.dialogs.answers = {Answer::No};
    EXPECT_FALSE(f.session.RestoreClick());
    EXPECT_FALSE(f.session.RestoreClick());
    EXPECT_TRUE(f.session.Modified);

    f.dialogs.choices = {0};
    f.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(f.session.RestoreClick());
    ASSERT_EQ(f.dialogs.choiceRows.back().size(), 1u);
    EXPECT_EQ(f.dialogs.choiceRows.back()[0].substr(20), "   Ostfront");
    EXPECT_EQ(Snapshot(folder), original);
    EXPECT_TRUE(f.session.TabVisible(kTabGelder));
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.session.CurrentData.Money, 4500000);
    EXPECT_EQ(f.session.OriginalData.Money, 4500000);
    EXPECT_EQ(f.session.Backups().List().size(), 2u) << "the saved state was backed up first";
}

TEST(Backup, CliMakesListsAndRestoresBackups) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const auto original = Snapshot(folder);
    const auto run = [&](std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = RunCli(args, out, err, f.tables, f.dir.folder() + "copies");
        return std::tuple{code, out.str(), err.str()};
    };
    const auto [made, name, madeErr] = run({"backup", folder.string()});
    ASSERT_EQ(made, 0) << madeErr;
    ASSERT_TRUE(IsBackupName(name.substr(0, name.size() - 1))) << name;
    EXPECT_TRUE(fs::is_directory(f.dir.path() / "copies" / "GAME_1" / name.substr(0, 19)));

    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "garbage";
    const auto [restored, present, restoreErr] =
        run({"restore", folder.string(), name.substr(0, name.size() - 1)});
    EXPECT_EQ(restored, 0) << restoreErr;
    EXPECT_EQ(Snapshot(folder), original);
    EXPECT_EQ(std::get<1>(run({"backups", folder.string()})), present + name);

    EXPECT_EQ(std::get<0>(run({"restore", folder.string(), "1999-01-01_00-00-00"})), 1);
    EXPECT_EQ(std::get<0>(run({"restore", folder.string()})), 2);
    EXPECT_EQ(std::get<0>(run({"backups", (f.dir.path() / "none").string()})), 1);
    EXPECT_EQ(std::get<0>(run({"resave", folder.string(), "--game", "ufo", "--no-backup"})), 0);
}

}  // namespace
}  // namespace vorlan
