#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace vorlan {

// The folder beside the slot folders that holds the backups unless Vorlan.cfg names another.
inline constexpr const char* kBackupFolderName = "Vorlan-Sicherungen";
// Every backup folder this program makes holds this file; folders without it are never touched.
inline constexpr const char* kBackupMarker = ".vorlan-sicherung";
// Besides the oldest backup of a slot (the save before the editor first wrote it), this many of
// the newest are kept.
inline constexpr std::size_t kNewestBackupsKept = 9;

using BackupClock = std::chrono::system_clock;

// One backup of a slot: a folder named after the local time it was made.
struct BackupEntry {
    std::string name;    // "2026-12-14_06-30-12"; a second one in the same second ends in "_2"
    std::string folder;  // ends in a separator
};

// What a backup or a restore came to: the new backup's name, or why it failed.
struct BackupResult {
    bool ok = false;
    std::string name;
    std::string error;
    // The system's cause and the path it concerns, when the system gave one, so that a message
    // can name the common causes in the program's language.
    std::error_code cause{};
    std::string path{};
};

// The backups of one slot folder, kept in `root`/<the slot folder's name>/<time>/. An empty root
// means the Vorlan-Sicherungen folder beside the slot folder.
class SlotBackups {
  public:
    SlotBackups(const std::string& root, const std::string& slotFolder);

    // Copies every file of the slot folder into a new backup folder, which appears only once the
    // whole copy has succeeded, then prunes the slot's backups.
    BackupResult Make(BackupClock::time_point now) const;
    // The slot's backups, newest first.
    std::vector<BackupEntry> List() const;
    // Backs the present state up, then writes every file of the named backup back into the slot
    // exactly as it was backed up. Nothing is written when the backup cannot be read whole or the
    // present state cannot be backed up.
    BackupResult Restore(const std::string& name, BackupClock::time_point now) const;

    const std::string& Folder() const { return folder_; }

  private:
    // Removes every backup but the oldest and the newest nine.
    void Prune() const;

    std::string slotFolder_;
    std::string folder_;
};

// A backup's name for a moment in local time: "YYYY-MM-DD_HH-MM-SS".
std::string BackupName(BackupClock::time_point moment);
// Whether a folder name is one BackupName made, possibly with a "_N" counter.
bool IsBackupName(const std::string& name);
// Date "YYYY-MM-DD" and time "HH:MM:SS" of a backup's name, for showing it.
std::string BackupDate(const std::string& name);
std::string BackupTime(const std::string& name);

}  // namespace vorlan
