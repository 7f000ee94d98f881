// Backups of a slot: made before every save that writes something no backup holds, blocking the
// save when they fail, kept apart by game and installation, ordered by their sequence number,
// restored all or nothing, pruned without touching anything the program did not make.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"
#include "globals/global_files.h"
#include "platform/file_system.h"
#include "session/backup.h"
#include "session/file_reason.h"
#include "session/restore_journal.h"
#include "session/slot_images.h"
#include "session/slot_lock.h"
#include "session/slots.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;
using Answer = Dialogs::Answer;

// A path written with "/" in the system's own separators.
std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '/', static_cast<char>(fs::path::preferred_separator));
    return path;
}

SlotDescription Campaign(int gameKind = 0);

// A UFO slot of its own in a temporary folder, and its backups in a folder beside it.
struct SlotWithBackups {
    SlotWithBackups() { testing::WriteSlot(slot, Campaign()); }

    testing::TempDir dir;
    fs::path slot = dir.path() / "GAME_2";
    TextTables tables = testing::NumberedTables();
    SlotBackups backups{dir.folder() + "b", slot.string(), 0, tables.Res};
};

SlotDescription Campaign(int gameKind) {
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

#ifndef _WIN32
// The names of the files in which two folders differ, for a readable failure (of the test that
// needs fork).
std::string Differing(const std::map<std::string, std::string>& a,
                      const std::map<std::string, std::string>& b) {
    std::string names;
    for (const auto& [name, bytes] : a) {
        if (!b.contains(name) || b.at(name) != bytes) names += name + " ";
    }
    for (const auto& [name, bytes] : b) {
        if (!a.contains(name)) names += name + "(missing) ";
    }
    return names;
}
#endif

// A backup folder's name without the separator at its end.
std::string Last(const std::string& folder) {
    return fs::path(folder).parent_path().filename().string();
}

TEST(Backup, EverySaveThatWritesKeepsTheStateBeforeIt) {
    for (const int gameKind : {0, 1}) {
        SCOPED_TRACE(gameKind);
        SessionFixture f(gameKind);
        const auto folder = f.AddSlot(Campaign(gameKind), 3);
        // A file the editor does not know is part of the slot and of its backup.
        std::ofstream(folder / "MISSDAT.DAT", std::ios::binary) << "tactical";
        const auto before = Snapshot(folder);
        f.session.OpenSaveSlot(3);
        const SlotBackups backups = f.session.Backups();
        EXPECT_EQ(backups.Folder(), f.dir.folder() + Native("Vorlan-Sicherungen/GAME_3/"));

        f.session.SaveClick();
        EXPECT_TRUE(backups.List().empty()) << "a save that writes nothing backs nothing up";

        VOk(f.session, "77");
        f.session.SaveClick();
        ASSERT_FALSE(f.session.Modified);
        const auto saved77 = Snapshot(folder);
        ASSERT_EQ(backups.List().size(), 1u);
        EXPECT_EQ(BackedUp(backups.List()[0].folder), before) << "the slot as it was before";

        // The next save in the same run keeps the state of the first one too.
        VOk(f.session, "78");
        f.session.SaveClick();
        const auto made = backups.List();
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(BackedUp(made[0].folder), saved77);

        // When the newest backup holds the slot as it is, no second copy of it is made.
        ASSERT_TRUE(backups.Make(BackupClock::now()).ok);
        VOk(f.session, "79");
        f.session.SaveClick();
        EXPECT_EQ(backups.List().size(), 3u);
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
        SlotBackups(dir.Write("blocked", "x"), slot, 0, res).Make(At(2026, 1, 1, 0, 0, 0));
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(blocked.cause, std::errc::not_a_directory);
    EXPECT_TRUE(blocked.path.starts_with(dir.folder() + Native("blocked/"))) << blocked.path;
}

// One BACKUPDIR for both games and two installations: every slot gets a folder of its own, named
// by game and installation, and a backup of one game is never restored into the other's slot.
TEST(Backup, OneBackupDirKeepsGamesAndInstallationsApart) {
    testing::TempDir dir;
    const std::string root = dir.folder() + "backups";
    const fs::path ufo = dir.path() / "ufo" / "GAME_1";
    const fs::path ufoCopy = dir.path() / "copy" / "ufo" / "GAME_1";
    const fs::path tftd = dir.path() / "tftd" / "GAME_1";
    testing::WriteSlot(ufo, Campaign(0));
    testing::WriteSlot(ufoCopy, Campaign(0));
    testing::WriteSlot(tftd, Campaign(1));
    const TextTables tables = testing::NumberedTables();
    const SlotBackups ufoBackups(root, ufo.string(), 0, tables.Res);
    const SlotBackups copyBackups(root, ufoCopy.string(), 0, tables.Res);
    const SlotBackups tftdBackups(root, tftd.string(), 1, tables.Res);
    EXPECT_TRUE(ufoBackups.Folder().starts_with(root + Native("/UFO/ufo-"))) << ufoBackups.Folder();
    EXPECT_TRUE(tftdBackups.Folder().starts_with(root + Native("/TFTD/tftd-")))
        << tftdBackups.Folder();
    EXPECT_NE(ufoBackups.Folder(), copyBackups.Folder());
    EXPECT_EQ(Last(ufoBackups.Folder()), "GAME_1");

    for (const SlotBackups* backups : {&ufoBackups, &copyBackups, &tftdBackups}) {
        for (int i = 0; i < 11; ++i) ASSERT_TRUE(backups->Make(BackupClock::now()).ok);
    }
    // Pruning one slot's backups never takes another's: each keeps its first one.
    for (const SlotBackups* backups : {&ufoBackups, &copyBackups, &tftdBackups}) {
        EXPECT_EQ(backups->List().back().sequence, 1u);
    }

    // A TFTD backup put among UFO's (as the old shared folder did) is refused with the reason.
    const BackupEntry foreign = tftdBackups.List().front();
    // Without the separator at its end: Windows' C runtime finds no folder of such a name.
    fs::copy(fs::path(foreign.folder).parent_path(),
             ufoBackups.Folder() + "000099_2026-01-01_00-00-00");
    const auto before = Snapshot(ufo);
    const BackupResult refused =
        ufoBackups.Restore("000099_2026-01-01_00-00-00", At(2026, 1, 2, 0, 0, 0));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "A" + std::to_string(kResWrongSize));
    EXPECT_EQ(Snapshot(ufo), before);

    // Each installation's folder names its installation; one whose marker names another (two
    // paths whose hashes agree) is never used.
    const fs::path marker =
        fs::path(ufoBackups.Folder()).parent_path().parent_path() / kInstallationMarker;
    ASSERT_TRUE(fs::is_regular_file(marker));
    const std::string first = ufoBackups.List().back().name;
    std::ofstream(marker, std::ios::binary | std::ios::trunc) << "/elsewhere/ufo";
    EXPECT_TRUE(ufoBackups.List().empty());
    const BackupResult foreignMade = ufoBackups.Make(BackupClock::now());
    EXPECT_FALSE(foreignMade.ok);
    EXPECT_EQ(foreignMade.error, GetTextFmt(tables.Res, kResForeignBackups, marker.string()));
    EXPECT_EQ(ufoBackups.Restore(first, BackupClock::now()).error, foreignMade.error);
    EXPECT_EQ(copyBackups.List().size(), 10u) << "the other installation's backups stay usable";
}

// Earlier versions named an installation's folder under BACKUPDIR by a 32-bit hash of its path
// and marked it with nothing: the first look under the new name takes such a folder over, backups
// and all, unless a marker in it names another installation.
TEST(Backup, AFolderOfTheOldNameIsTakenOverWithItsBackups) {
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign);
        testing::TempDir dir;
        const std::string root = dir.folder() + "backups";
        const fs::path slot = dir.path() / "ufo" / "GAME_1";
        testing::WriteSlot(slot, Campaign(0));
        const TextTables tables = testing::NumberedTables();
        const auto before = Snapshot(slot);

        // A backup as an earlier version left it: moved to the old name, without the marker.
        const BackupResult made =
            SlotBackups(root, slot.string(), 0, tables.Res).Make(At(2025, 3, 1, 12, 0, 0));
        ASSERT_TRUE(made.ok);
        const fs::path installFolder =
            fs::path(BackupFolderOf(root, slot.string(), 0)).parent_path().parent_path();
        const std::string installPath = testing::ReadWholeFile(installFolder / kInstallationMarker);
        std::uint32_t hash = 2166136261u;
        for (const unsigned char c : installPath) hash = (hash ^ c) * 16777619u;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", hash);
        const fs::path oldFolder = installFolder.parent_path() / ("ufo-" + std::string(hex));
        fs::remove(installFolder / kInstallationMarker);
        if (foreign) {
            std::ofstream(installFolder / kInstallationMarker, std::ios::binary)
                << "/elsewhere/ufo";
        }
        fs::rename(installFolder, oldFolder);
        // The player went on playing.
        std::ofstream(slot / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "later";

        const SlotBackups backups(root, slot.string(), 0, tables.Res);
        const std::vector<BackupEntry> listed = backups.List();
        if (foreign) {
            EXPECT_TRUE(listed.empty());
            EXPECT_TRUE(fs::is_directory(oldFolder)) << "another installation's folder stays";
            EXPECT_FALSE(fs::exists(installFolder));
            continue;
        }
        EXPECT_EQ(Names(listed), std::vector<std::string>{made.name});
        EXPECT_FALSE(fs::exists(oldFolder));
        EXPECT_EQ(testing::ReadWholeFile(installFolder / kInstallationMarker), installPath);
        const BackupResult restored = backups.Restore(made.name, At(2025, 3, 2, 12, 0, 0));
        EXPECT_TRUE(restored.ok) << restored.error;
        EXPECT_EQ(Snapshot(slot), before);
    }
}

// Names are unique for ever within a slot's folder and ordered by their sequence number: many
// backups in one second, a clock set back, pruning in between: the first backup stays, the newest
// is never the one pruned.
TEST(Backup, OrderIsTheOrderBackupsWereMadeWhateverTheClockSays) {
    const SlotWithBackups f;
    const SlotBackups& backups = f.backups;

    std::vector<std::string> made;
    // Fifteen in the same second, then the clock goes back a year.
    for (int i = 0; i < 15; ++i) {
        const BackupResult result = backups.Make(At(2026, 10, 25, 2, 30, 0));
        ASSERT_TRUE(result.ok) << result.error;
        made.push_back(result.name);
    }
    for (int i = 0; i < 3; ++i) made.push_back(backups.Make(At(2025, 10, 25, 2, 0, i)).name);
    EXPECT_EQ(made.front(), "000001_2026-10-25_02-30-00");
    EXPECT_EQ(made.back(), "000018_2025-10-25_02-00-02");

    std::vector<std::string> kept(made.rbegin(), made.rbegin() + 9);
    kept.push_back(made.front());
    EXPECT_EQ(Names(backups.List()), kept);

    // A number once given out is not given again, even when every backup holding it is gone.
    for (const BackupEntry& entry : backups.List()) fs::remove_all(entry.folder);
    EXPECT_EQ(backups.Make(At(2020, 1, 1, 0, 0, 0)).name, "000019_2020-01-01_00-00-00");
}

// Only real folders carrying the marker are listed or pruned: a folder named like a backup
// without it, and a link named like a backup to a marked folder outside, survive.
TEST(Backup, PruningAndListingNeverFollowLinksNorTouchForeignFolders) {
    if (!testing::CanMakeLinks()) GTEST_SKIP() << testing::kNoLinks;
    const SlotWithBackups f;
    const testing::TempDir& dir = f.dir;
    const SlotBackups& backups = f.backups;
    ASSERT_TRUE(backups.Make(At(2026, 1, 1, 0, 0, 0)).ok);

    const fs::path outside = dir.path() / "photos";
    fs::create_directories(outside);
    std::ofstream(outside / kBackupMarker) << "Vorlan\n";
    std::ofstream(outside / "holiday.jpg") << "sun";
    testing::MakeLink(outside, fs::path(backups.Folder()) / "000002_2026-01-01_00-00-01");
    const fs::path foreign = fs::path(backups.Folder()) / "000003_2026-01-01_00-00-02";
    fs::create_directories(foreign);

    EXPECT_EQ(backups.List().size(), 1u);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(backups.Make(At(2026, 1, 2, 0, 0, i)).ok);
    EXPECT_EQ(backups.List().size(), kNewestBackupsKept + 1);
    EXPECT_EQ(testing::ReadWholeFile(outside / "holiday.jpg"), "sun");
    EXPECT_TRUE(fs::is_symlink(fs::path(backups.Folder()) / "000002_2026-01-01_00-00-01"));
    EXPECT_TRUE(fs::is_directory(foreign));
    EXPECT_EQ(backups.List().front().sequence, 15u) << "numbers in use are never given again";
}

// What a stop or a damaged file left in the backups' folder never stops backups from being made,
// listed and restored: a sequence file of eighteen nines, and a partial folder of a killed backup.
TEST(Backup, DamageInTheBackupFolderIsOutgrown) {
    const SlotWithBackups f;
    const SlotBackups& backups = f.backups;
    ASSERT_TRUE(backups.Make(At(2026, 1, 1, 0, 0, 0)).ok);
    std::ofstream(fs::path(backups.Folder()) / ".vorlan-folge") << std::string(18, '9');
    const fs::path stale = fs::path(backups.Folder()) / ".partial-000002_2026-01-01_00-00-01";
    const fs::path running = fs::path(backups.Folder()) / ".partial-000003_2026-01-01_00-00-02";
    for (const fs::path& partial : {stale, running}) {
        fs::create_directories(partial);
        std::ofstream(partial / "LIGLOB.DAT") << "halb";
    }
    // Wine does not set a folder's time; there the folder stays as young as a running backup's.
    std::error_code aged;
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(2), aged);

    const BackupResult made = backups.Make(At(2026, 1, 2, 0, 0, 0));
    ASSERT_TRUE(made.ok) << made.error;
    EXPECT_EQ(Names(backups.List()).front(), made.name);
    EXPECT_EQ(fs::exists(stale), static_cast<bool>(aged));
    EXPECT_TRUE(fs::exists(running)) << "a backup another process is making right now";
    EXPECT_TRUE(backups.Restore(made.name, At(2026, 1, 3, 0, 0, 0)).ok);
}

TEST(Backup, NamesAreRecognisedStrictly) {
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"000001_2026-12-14_06-30-12", 1},
        {"1234567_2026-12-14_06-30-12", 1234567},
        {"00001_2026-12-14_06-30-12", std::nullopt},
        {"000001_2026-12-14_06-30-1", std::nullopt},
        {"000001_2026-12-14 06-30-12", std::nullopt},
        {"2026-12-14_06-30-12", std::nullopt},
        {"00000x_2026-12-14_06-30-12", std::nullopt},
        {".partial-000001_2026-12-14_06-30-12", std::nullopt},
        {"Urlaub", std::nullopt},
    };
    for (const auto& [name, sequence] : cases) EXPECT_EQ(BackupSequence(name), sequence) << name;
    EXPECT_EQ(BackupDate("000002_2026-12-14_06-30-12"), "2026-12-14");
    EXPECT_EQ(BackupTime("000002_2026-12-14_06-30-12"), "06:30:12");
}

TEST(Backup, RestoreBringsBackEveryGameFileAndBacksUpThePresentFirst) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const auto original = Snapshot(folder);
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult first = backups.Make(At(2026, 12, 14, 6, 30, 12));
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.name, "000001_2026-12-14_06-30-12");

    // Changed, cut and removed files all come back; a file the backup lacks is left alone.
    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "garbage";
    fs::resize_file(folder / "SOLDIER.DAT", 100);
    fs::remove(folder / "UP.DAT");
    std::ofstream(folder / "NOTES.TXT") << "mine";
    const auto changed = Snapshot(folder);

    const BackupResult restored = backups.Restore(first.name, At(2026, 12, 14, 7, 0, 0));
    ASSERT_TRUE(restored.ok) << restored.error;
    EXPECT_EQ(restored.name, "000002_2026-12-14_07-00-00");
    auto now = Snapshot(folder);
    EXPECT_EQ(now.extract("NOTES.TXT").mapped(), "mine");
    EXPECT_EQ(now, original);
    EXPECT_EQ(BackedUp(backups.Folder() + restored.name), changed) << "the state before it";
    EXPECT_EQ(Names(backups.List()), (std::vector<std::string>{restored.name, first.name}));

    const BackupResult unknown =
        backups.Restore("000007_2001-01-01_00-00-00", At(2026, 12, 14, 8, 0, 0));
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error, "A" + std::to_string(kResNoSuchBackup));
    EXPECT_TRUE(unknown.name.empty()) << "nothing backed up, nothing written";
}

// A backup that is not whole, or holds something else than the game's files, is refused with the
// reason before anything is written; extra files and links in it never reach the slot.
TEST(Backup, RestoreTakesExactlyTheSixteenRegularGameFiles) {
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& backup, const fs::path& outside);
        int error;
    };
    const Case cases[] = {
        {"a file missing", [](const fs::path& b, const fs::path&) { fs::remove(b / "DIPLOM.DAT"); },
         kResBackupLacks},
        {"a file of another size",
         [](const fs::path& b, const fs::path&) { fs::resize_file(b / "SOLDIER.DAT", 17500); },
         kResWrongSize},
        {"a link to a file outside",
         [](const fs::path& b, const fs::path& outside) {
             fs::remove(b / "UP.DAT");
             testing::MakeLink(outside, b / "UP.DAT");
         },
         kResNotRegular},
    };
    // Where no links can be made, the rest runs and the test is reported skipped after it.
    const bool links = testing::CanMakeLinks();
    for (const Case& c : cases) {
        if (c.error == kResNotRegular && !links) continue;
        SCOPED_TRACE(c.what);
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign());
        const fs::path outside = f.dir.Write("outside.txt", std::string(1392, 'o'));
        const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
        const BackupResult made = backups.Make(BackupClock::now());
        c.spoil(backups.Folder() + made.name, outside);
        std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "newer";
        const auto before = Snapshot(folder);
        const BackupResult result = backups.Restore(made.name, BackupClock::now());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "A" + std::to_string(c.error));
        EXPECT_EQ(Snapshot(folder), before);
        EXPECT_EQ(backups.List().size(), 1u) << "refused before backing anything up";
    }

    // A slot the editor opens only for viewing (a write-protected file) is not written either.
    {
        SessionFixture f;
        const auto folder = f.AddSlot(Campaign());
        const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
        const BackupResult made = backups.Make(BackupClock::now());
        fs::permissions(folder / "SOLDIER.DAT",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        const auto before = Snapshot(folder);
        const BackupResult result = backups.Restore(made.name, BackupClock::now());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "A" + std::to_string(kResReadOnlySlot));
        EXPECT_EQ(Snapshot(folder), before);
    }

    // Extra files of the backup stay there; a planted stage link cannot redirect the restore.
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const fs::path outside = f.dir.Write("outside.txt", "do not touch");
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult made = backups.Make(BackupClock::now());
    std::ofstream(fs::path(backups.Folder() + made.name) / "EXTRA.DAT") << "extra";
    const auto original = BackedUp(backups.Folder() + made.name);
    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "newer";
    if (links) testing::MakeLink(outside, folder / "SOLDIER.DAT.vorlan-neu");
    const BackupResult result = backups.Restore(made.name, BackupClock::now());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(testing::ReadWholeFile(outside), "do not touch");
    auto now = Snapshot(folder);
    EXPECT_FALSE(now.contains("EXTRA.DAT"));
    EXPECT_FALSE(now.contains("SOLDIER.DAT.vorlan-neu"));
    EXPECT_EQ(now["LIGLOB.DAT"], original.at("LIGLOB.DAT"));
    if (!links) {
        GTEST_SKIP() << "ran without its two links, a game file and a planted stage file: "
                     << testing::kNoLinks;
    }
}

// A restore stopped dead after any single file operation, like a killed process, leaves the slot
// whole in its old or its new state once the next start has completed or undone it, with no work
// files left behind.
TEST(Backup, RestoreKilledAtAnyPointLeavesTheOldOrTheNewSlot) {
#ifdef _WIN32
    GTEST_SKIP() << "kills a restore after each step in a fork()ed copy of the test; Windows has "
                    "no fork";
#else
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const auto backedUp = Snapshot(folder);
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult made = backups.Make(BackupClock::now());
    // The present state differs in every file, so that a mix of both shows.
    testing::SlotDescription other = Campaign();
    other.saveName = "Westfront";
    other.money = 1;
    testing::WriteSlot(f.dir.path() / "other", other);
    for (const auto& [name, bytes] : Snapshot(f.dir.path() / "other")) {
        std::string changed = bytes;
        changed.back() = static_cast<char>(changed.back() ^ 0x5A);
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << changed;
    }
    const auto present = Snapshot(folder);
    ASSERT_TRUE(backups.Make(BackupClock::now()).ok) << "so that the restore itself only switches";

    static int stepsLeft = 0;
    static int stepsTaken = 0;
    SetRestoreStepHook([] {
        ++stepsTaken;
        if (--stepsLeft == 0) _exit(0);
    });
    stepsLeft = -1;
    ASSERT_TRUE(backups.Restore(made.name, BackupClock::now()).ok);
    const int steps = stepsTaken;
    ASSERT_GT(steps, 40);

    int sawOld = 0;
    int sawNew = 0;
    for (int kill = 1; kill <= steps; ++kill) {
        for (const auto& [name, bytes] : present) {
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
        }
        stepsLeft = kill;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            backups.Restore(made.name, BackupClock::now());
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed at " << kill;
        // The next start.
        ASSERT_TRUE(CompleteInterruptedRestore(folder.string() + "/"));
        const auto after = Snapshot(folder);
        if (after == present) {
            ++sawOld;
        } else {
            EXPECT_EQ(Differing(after, backedUp), "") << "killed after step " << kill;
            ++sawNew;
        }
    }
    SetRestoreStepHook(nullptr);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
#endif
}

// A disk that fills up halfway through the restore: the slot stays as it was, and the message
// gives the system's reason in the program's words.
TEST(Backup, RestoreOnAFullDiskChangesNothingAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a file size limit (setrlimit RLIMIT_FSIZE) in a fork()ed child to fill "
                    "the disk; Windows has neither";
#else
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult made = backups.Make(BackupClock::now());
    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "newer";
    ASSERT_TRUE(backups.Make(BackupClock::now()).ok);
    const auto before = Snapshot(folder);

    int pipe_[2];
    ASSERT_EQ(pipe(pipe_), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may grow to 4 KiB: SOLDIER.DAT cannot be staged, as on a nearly full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const BackupResult result = backups.Restore(made.name, BackupClock::now());
        const std::string report = (result.ok ? "ok" : "failed ") + result.error;
        (void)!write(pipe_[1], report.data(), report.size());
        _exit(0);
    }
    close(pipe_[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(pipe_[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    close(pipe_[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(report, "failed " + (folder / "SOLDIER.DAT.vorlan-neu").string() + ": A" +
                          std::to_string(kResDiskFull));
    CompleteInterruptedRestore(folder.string() + "/");
    EXPECT_EQ(Snapshot(folder), before);
#endif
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
    EXPECT_FALSE(f.session.Modified);
    EXPECT_EQ(f.session.CurrentData.Money, 4500000);
    EXPECT_EQ(f.session.OriginalData.Money, 4500000);
    EXPECT_EQ(f.session.Backups().List().size(), 2u) << "the saved state was backed up first";
}

TEST(Backup, CliMakesListsAndRestoresBackups) {
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const auto original = Snapshot(folder);
    const auto run = [&](std::vector<std::string> args, const std::string& root) {
        std::ostringstream out, err;
        const int code = RunCli(args, out, err, f.tables, root);
        return std::tuple{code, out.str(), err.str()};
    };
    const std::string root = f.dir.folder() + "copies";
    const auto [made, line, madeErr] = run({"backup", folder.string()}, root);
    ASSERT_EQ(made, 0) << madeErr;
    const std::string name = line.substr(0, line.size() - 1);
    ASSERT_TRUE(BackupSequence(name)) << line;
    const SlotBackups backups(root, folder.string(), 0, f.tables.Res);
    EXPECT_TRUE(fs::is_directory(backups.Folder() + name)) << "the game told by the file sizes";

    std::ofstream(folder / "LIGLOB.DAT", std::ios::binary | std::ios::in) << "garbage";
    const auto [restored, present, restoreErr] = run({"restore", folder.string(), name}, root);
    EXPECT_EQ(restored, 0) << restoreErr;
    EXPECT_EQ(Snapshot(folder), original);
    EXPECT_EQ(std::get<1>(run({"backups", folder.string(), "--game", "ufo"}, root)),
              present + line);
    EXPECT_TRUE(std::get<1>(run({"backups", folder.string(), "--game", "tftd"}, root)).empty());

    EXPECT_EQ(std::get<0>(run({"restore", folder.string(), "000009_1999-01-01_00-00-00"}, root)),
              1);
    EXPECT_EQ(std::get<0>(run({"restore", folder.string()}, root)), 2);
    EXPECT_EQ(std::get<0>(run({"backup", folder.string(), "--game", "dos"}, root)), 2);
    EXPECT_EQ(std::get<0>(run({"backups", (f.dir.path() / "none").string()}, root)), 1);
    EXPECT_EQ(std::get<0>(run({"resave", folder.string(), "--game", "ufo", "--no-backup"}, root)),
              0);
    // A slot whose files tell no game (every file whose size differs between the games cut
    // short) needs --game.
    for (const char* file : {"BASE.DAT", "SOLDIER.DAT", "CRAFT.DAT", "UP.DAT", "PRODUCT.DAT",
                             "RESEARCH.DAT", "PROJECT.DAT"})
        fs::resize_file(folder / file, 3);
    EXPECT_EQ(std::get<0>(run({"backup", folder.string()}, root)), 2);

    // A NUL in BACKUPDIR names no folder: refused at once, with the reason.
    const auto [nul, nulOut, nulErr] =
        run({"backup", folder.string(), "--game", "ufo"}, root + std::string(1, '\0') + "x");
    EXPECT_EQ(nul, 1);
    EXPECT_NE(nulErr.find("A" + std::to_string(kResNulInPath)), std::string::npos) << nulErr;
}

#ifndef _WIN32
// The second Vorlan of the next test: what it runs at each step, and the exit codes it gave.
struct Beside {
    const SessionFixture* f = nullptr;
    std::vector<std::string> args;
    // A writer's exit code 1 counts only with the reason that the slot is taken.
    bool writer = false;
    std::vector<int> codes;
};
Beside beside;

void RunBesideInAChild() {
    const pid_t child = fork();
    if (child == 0) {
        SetRestoreStepHook(nullptr);
        const auto run = testing::Cli(*beside.f, beside.args, R"({"money": 9})");
        const bool taken = run.err.find("A" + std::to_string(kResSlotBusy)) != std::string::npos;
        _exit(beside.writer && run.code == 1 && !taken ? 3 : run.code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    beside.codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
#endif

// A second Vorlan opens the slot at each step of a restore: a reader reads without touching the
// restore's staged files or journal, a writer finds the slot taken and stops with exit code 1
// and the reason, and the restore ends with the slot wholly the backup's.
TEST(Backup, ASecondVorlanBesideARestoreNeverMixesTheSlot) {
#ifdef _WIN32
    GTEST_SKIP() << "runs the second program in a fork()ed copy of the test; Windows has no fork";
#else
    SetSlotLockWait(std::chrono::milliseconds(0));
    SessionFixture f;
    f.tables.Res.entries.resize(kResSlotBusy + 1);
    f.tables.Res.entries[kResSlotBusy].text = "A" + std::to_string(kResSlotBusy) + " %s";
    const auto folder = f.AddSlot(Campaign());
    const auto backedUp = Snapshot(folder);
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult made = backups.Make(BackupClock::now());
    ASSERT_TRUE(made.ok);
    SlotDescription later = Campaign();
    later.saveName = "Westfront";
    later.money = 1;
    testing::WriteSlot(f.dir.path() / "later", later);
    const auto present = Snapshot(f.dir.path() / "later");

    struct Case {
        std::vector<std::string> args;
        std::vector<int> exitCodes;  // those the second program may give
    };
    const std::string slot = folder.string();
    const Case cases[] = {
        {{"dump", slot, "--game", "ufo"}, {0}}, {{"check", slot, "--game", "ufo"}, {0, 1}},
        {{"slots", f.session.GameFolder}, {0}}, {{"apply", slot, "--game", "ufo", "-"}, {1}},
        {{"restore", slot, made.name}, {1}},    {{"backup", slot}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        for (const auto& [name, bytes] : present) {
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
        }
        beside = {&f, c.args, c.exitCodes == std::vector<int>{1}, {}};
        SetRestoreStepHook(RunBesideInAChild);
        const BackupResult restored = backups.Restore(made.name, BackupClock::now());
        SetRestoreStepHook(nullptr);
        EXPECT_TRUE(restored.ok) << restored.error;
        EXPECT_EQ(Differing(Snapshot(folder), backedUp), "");
        ASSERT_GT(beside.codes.size(), 20u);
        for (std::size_t step = 0; step < beside.codes.size(); ++step) {
            EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), beside.codes[step]),
                      c.exitCodes.end())
                << "exit code " << beside.codes[step] << " at step " << step + 1;
        }
    }
    SetSlotLockWait(std::chrono::milliseconds(3000));
#endif
}

// The game saves while a restore backs up the slot's present state: that save would be replaced
// without being in any backup, so the restore stops and says the slot changed.
TEST(Backup, ARestoreStopsWhenTheSlotChangesWhileItBacksUp) {
    static fs::path liglob;
    static int writes = 0;
    SessionFixture f;
    const auto folder = f.AddSlot(Campaign());
    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    const BackupResult made = backups.Make(BackupClock::now());
    std::ofstream(folder / "SOLDIER.DAT", std::ios::binary | std::ios::in) << "newer";
    liglob = folder / "LIGLOB.DAT";
    writes = 0;
    // After every file call of the restore, the game writes another amount of money.
    sys::SetCallHook([] {
        std::ofstream(liglob, std::ios::binary | std::ios::in) << static_cast<char>(++writes);
    });
    const BackupResult restored = backups.Restore(made.name, BackupClock::now());
    sys::SetCallHook(nullptr);
    const auto now = Snapshot(folder);
    EXPECT_FALSE(restored.ok);
    EXPECT_EQ(restored.error, "A" + std::to_string(kResSlotChanged));
    EXPECT_EQ(now.at("SOLDIER.DAT").substr(0, 5), "newer") << "nothing was restored";
    EXPECT_EQ(now.at("LIGLOB.DAT")[0], static_cast<char>(writes));
}

// A slot that lacks a game file: a save writes every other file and succeeds, naming the file
// it left alone, and a backup of such a slot goes back into it.
TEST(Backup, ASlotLackingAFileSavesAndRestoresTheFilesItHas) {
    SessionFixture f;
    f.tables.Res.entries.resize(kResFilesLeftAlone + 1);
    f.tables.Res.entries[kResFilesLeftAlone].text =
        "A" + std::to_string(kResFilesLeftAlone) + " %s";
    SlotDescription description = Campaign();
    description.missing = {"DIPLOM.DAT"};
    const auto folder = f.AddSlot(description);
    const auto before = Snapshot(folder);
    const auto run = testing::Cli(f, {"apply", folder.string(), "--game", "ufo", "-"},
                                  R"({"money": 7, "saveName": "Neu"})");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("A" + std::to_string(kResFilesLeftAlone) + " DIPLOM.DAT"),
              std::string::npos)
        << run.err;
    EXPECT_NE(Snapshot(folder).at("LIGLOB.DAT"), before.at("LIGLOB.DAT"));

    const SlotBackups backups(f.session.BackupDir, folder.string(), 0, f.tables.Res);
    ASSERT_EQ(backups.List().size(), 1u);
    const BackupResult restored = backups.Restore(backups.List()[0].name, BackupClock::now());
    EXPECT_TRUE(restored.ok) << restored.error;
    EXPECT_EQ(Snapshot(folder), before);
}

}  // namespace
}  // namespace vorlan
