#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vorlan {

class TText;

// The folder beside the slot folders that holds the backups unless Vorlan.cfg names another.
inline constexpr const char* kBackupFolderName = "Vorlan-Sicherungen";
// Every backup folder this program makes holds this file; folders without it are never touched.
inline constexpr const char* kBackupMarker = ".vorlan-sicherung";
// Under BACKUPDIR, each installation's folder holds this file with the installation's whole path:
// a folder whose marker names another installation is never used.
inline constexpr const char* kInstallationMarker = ".vorlan-installation";
// ResTable: a backup folder under BACKUPDIR belongs to another installation (%s its marker).
inline constexpr int kResForeignBackups = 276;
// Besides the oldest backup of a slot (the save before the editor first wrote it), this many of
// the newest are kept.
inline constexpr std::size_t kNewestBackupsKept = 9;

using BackupClock = std::chrono::system_clock;

// One backup of a slot: a folder named after its sequence number, then the local time it was
// made, for people to read. Only the sequence number orders backups: the clock may go back.
struct BackupEntry {
    std::string name;    // "000012_2026-12-14_06-30-12"
    std::string folder;  // ends in a separator
    std::uint64_t sequence = 0;
};

// What a backup or a restore came to: the name of the backup that holds the slot's state before
// it (made now or earlier), or why it failed.
struct BackupResult {
    bool ok = false;
    std::string name;
    std::string error;
    // The system's cause and the path it concerns, when the system gave one, so that a message
    // can name the common causes in the program's language.
    std::error_code cause{};
    std::string path{};
};

// The folder that holds the backups of a slot. With BACKUPDIR set (`root`), it names the game and
// the installation as well as the slot, so that one BACKUPDIR serves both games and several
// installations: root/UFO/<game folder's name>-<64-bit hash of its path>/GAME_1/. Without, the
// slot's own game folder holds them: <game folder>/Vorlan-Sicherungen/GAME_1/. Ends in a separator.
std::string BackupFolderOf(const std::string& root, const std::string& slotFolder, int gameKind);

// The backups of one slot folder of one game. Reasons of failures come from `res`.
class SlotBackups {
  public:
    SlotBackups(const std::string& root, const std::string& slotFolder, int gameKind,
                const TText& res);

    // Copies every regular file of the slot folder into a new backup folder, which appears only
    // once the whole copy is synced, then prunes the slot's backups.
    BackupResult Make(BackupClock::time_point now) const;
    // Make, unless the newest backup already holds the slot's game files as they are now; then
    // that backup's name.
    BackupResult MakeUnlessCurrent(BackupClock::time_point now) const;
    // The slot's backups, newest first: real folders (never links) that carry the marker.
    std::vector<BackupEntry> List() const;
    // Puts the game files of the named backup back into the slot, all or nothing, after backing
    // up the present state, holding the slot's lock throughout. Refused with the reason when the
    // backup lacks a game file the slot holds, holds one that is no regular file or does not fit
    // the game in size, when a game file of the slot is a link, when another Vorlan writes into
    // the slot, or when the slot changed while its present state was backed up.
    BackupResult Restore(const std::string& name, BackupClock::time_point now) const;

    const std::string& Folder() const { return folder_; }

  private:
    // Removes every backup but the oldest and the newest nine.
    void Prune() const;
    // The reason a path cannot be used, when it holds a NUL.
    std::optional<std::string> RefusePath() const;
    // The reason the installation's folder under BACKUPDIR cannot be used: its marker names
    // another installation. With `mark`, a folder without a marker gets one. A folder of the name
    // earlier versions gave is taken over first (TakeOverOldFolder).
    std::optional<std::string> RefuseForeignFolder(bool mark) const;
    // Where the installation's folder is missing and one of the old name (a 32-bit hash) is
    // there without a marker naming another installation: renames that one to the new name and
    // marks it, so that the backups made before the name changed stay listed and restorable.
    void TakeOverOldFolder() const;

    std::string slotFolder_;
    std::string folder_;
    int gameKind_;
    const TText& res_;
    std::string installPath_;
    std::string installFolder_;
    std::string installMarker_;
    std::string oldInstallFolder_;
};

// A backup's name: the sequence number (six digits at least) and the moment in local time,
// "000012_2026-12-14_06-30-12".
std::string BackupName(std::uint64_t sequence, BackupClock::time_point moment);
// The sequence number of a name BackupName made; nothing for any other name.
std::optional<std::uint64_t> BackupSequence(const std::string& name);
// Date "YYYY-MM-DD" and time "HH:MM:SS" of a backup's name, for showing it.
std::string BackupDate(const std::string& name);
std::string BackupTime(const std::string& name);

}  // namespace vorlan
