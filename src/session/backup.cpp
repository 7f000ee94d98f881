#include "session/backup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "format/game_file.h"
#include "platform/file_system.h"
#include "session/file_reason.h"
#include "session/restore_journal.h"
#include "session/save_journal.h"
#include "session/session.h"
#include "session/slot_images.h"
#include "session/slot_lock.h"
#include "session/slots.h"
#include "text/text_table.h"
#include "util/paths.h"

namespace vorlan {

namespace fs = std::filesystem;

namespace {

// What the time part of a name looks like, a 0 standing for any digit.
constexpr std::string_view kStampPattern = "0000-00-00_00-00-00";
constexpr std::size_t kSequenceDigits = 6;
// A sequence number longer than this is no name the program made.
constexpr std::size_t kMaxSequenceDigits = 18;
// Numbers from here on are taken as damage, not as backups made: the next number always stays
// within kMaxSequenceDigits, so every backup made can be listed, pruned and restored.
constexpr std::uint64_t kMaxSequence = 100'000'000'000'000'000ull;
// A partial folder this old belongs to no backup still running: one killed halfway left it.
constexpr auto kStalePartialAge = std::chrono::minutes(10);
// A backup is put together under this prefix and renamed when complete, so a folder without it
// is never half a copy.
constexpr std::string_view kPartialPrefix = ".partial-";
// The last sequence number given out, so that a number stays used even when every backup holding
// it is gone.
constexpr const char* kSequenceFile = ".vorlan-folge";
// Names tried when another process takes a number at the same moment.
constexpr int kMaxNameAttempts = 100;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The stem of a slot file the restore journal uses: never part of a backup.
bool IsRestoreWork(const std::string& name) {
    return name.ends_with(".vorlan-neu") || name.starts_with(".vorlan-journal") ||
           name.starts_with(kSaveJournal) || name == kSlotLockFile;
}

// The installation's whole path as one text, the same however the game folder was given.
std::string InstallPath(const fs::path& gameFolder) {
    std::error_code error;
    fs::path where = gameFolder.empty() ? fs::current_path(error) : fs::absolute(gameFolder, error);
    const fs::path resolved = fs::weakly_canonical(where, error);
    if (!error) where = resolved;
    where = where.lexically_normal();
    std::string text = sys::Utf8Of(where);
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return text;
}

// A short name of the installation: its folder's name and a hash of its whole path, `digits`
// hexadecimal digits of it, so that two installations in folders of the same name stay apart.
std::string InstallName(const std::string& installPath, std::uint64_t hash, int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = kHex[hash & 15];
    std::string name = sys::Utf8Of(sys::PathOf(installPath).filename());
    if (name.empty() || name == "." || name == "..") name = "game";
    return name + "-" + hex;
}

// The name by a 64-bit hash; the marker in the folder says which installation it belongs to,
// should two paths ever share a hash. FNV-1a: stable across runs and builds, unlike std::hash.
std::string InstallName(const std::string& installPath) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : installPath) hash = (hash ^ c) * 1099511628211ull;
    return InstallName(installPath, hash, 16);
}

// The name earlier versions gave the folder, by a 32-bit hash: the backups they made are there.
std::string OldInstallName(const std::string& installPath) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : installPath) hash = (hash ^ c) * 16777619u;
    return InstallName(installPath, hash, 8);
}

// The whole file, when it is a regular file (links are not followed); else the error number.
int ReadRegular(const std::string& path, std::vector<std::uint8_t>& bytes) {
    // Nothing in a slot or a backup folder comes near this; anything larger is not ours to copy.
    constexpr std::uint64_t kMaxFileBytes = std::uint64_t{1} << 30;
    return sys::ReadWholeFile(path, kMaxFileBytes, false, bytes);
}

// Removes a partial backup folder that a killed backup left, once no backup can still be making
// it.
void RemoveIfStale(const std::string& partial, sys::EntryType type) {
    if (type != sys::EntryType::Folder) return;
    std::error_code error;
    const auto written = fs::last_write_time(sys::PathOf(partial), error);
    if (error || fs::file_time_type::clock::now() - written < kStalePartialAge) return;
    fs::remove_all(sys::PathOf(partial), error);
}

bool IsRealFolder(const std::string& path) {
    return sys::TypeOf(path) == sys::EntryType::Folder;
}

bool IsRealFile(const std::string& path) {
    return sys::TypeOf(path) == sys::EntryType::Regular;
}

}  // namespace

std::string BackupName(std::uint64_t sequence, BackupClock::time_point moment) {
    const std::time_t time = BackupClock::to_time_t(moment);
    const std::tm local = sys::LocalTime(time);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string number = std::to_string(sequence);
    if (number.size() < kSequenceDigits) number.insert(0, kSequenceDigits - number.size(), '0');
    return number + "_" + stamp;
}

std::optional<std::uint64_t> BackupSequence(const std::string& name) {
    const std::size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore < kSequenceDigits ||
        underscore > kMaxSequenceDigits)
        return std::nullopt;
    const std::string_view number = std::string_view(name).substr(0, underscore);
    const std::string_view stamp = std::string_view(name).substr(underscore + 1);
    if (!AllDigits(number) || stamp.size() != kStampPattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const bool fits = kStampPattern[i] == '0'
                              ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0
                              : stamp[i] == kStampPattern[i];
        if (!fits) return std::nullopt;
    }
    return std::stoull(std::string(number));
}

std::string BackupDate(const std::string& name) {
    const std::size_t stamp = name.find('_') + 1;
    return name.substr(stamp, 10);
}

std::string BackupTime(const std::string& name) {
    const std::size_t stamp = name.find('_') + 1;
    std::string time = name.substr(stamp + 11, 8);
    std::replace(time.begin(), time.end(), '-', ':');
    return time;
}

std::string BackupFolderOf(const std::string& root, const std::string& slotFolder, int gameKind) {
    const fs::path slot = sys::PathOf(WithTrailingSeparator(slotFolder)).parent_path();
    const fs::path base = root.empty()
                              ? slot.parent_path() / kBackupFolderName
                              : sys::PathOf(root) / (gameKind == 0 ? "UFO" : "TFTD") /
                                    sys::PathOf(InstallName(InstallPath(slot.parent_path())));
    return WithTrailingSeparator(sys::Utf8Of(base / slot.filename()));
}

SlotBackups::SlotBackups(const std::string& root, const std::string& slotFolder, int gameKind,
                         const TText& res)
    : slotFolder_(WithTrailingSeparator(slotFolder)),
      folder_(BackupFolderOf(root, slotFolder, gameKind)),
      gameKind_(gameKind),
      res_(res) {
    // Under BACKUPDIR one folder per installation, which its marker names.
    if (!root.empty()) {
        const fs::path slot = sys::PathOf(slotFolder_).parent_path();
        installPath_ = InstallPath(slot.parent_path());
        const fs::path installFolder = sys::PathOf(folder_).parent_path().parent_path();
        installFolder_ = sys::Utf8Of(installFolder);
        installMarker_ = sys::Utf8Of(installFolder / kInstallationMarker);
        oldInstallFolder_ =
            sys::Utf8Of(installFolder.parent_path() / sys::PathOf(OldInstallName(installPath_)));
    }
}

void SlotBackups::TakeOverOldFolder() const {
    if (installFolder_.empty() || sys::TypeOf(installFolder_) != sys::EntryType::Missing ||
        sys::TypeOf(oldInstallFolder_) != sys::EntryType::Folder)
        return;
    // A folder of the old name whose marker names another installation is that one's.
    const std::string oldMarker = sys::Utf8Of(sys::PathOf(oldInstallFolder_) / kInstallationMarker);
    std::vector<std::uint8_t> held;
    const int read = ReadRegular(oldMarker, held);
    if (read == 0 ? std::string(held.begin(), held.end()) != installPath_ : read != ENOENT) return;
    // Renamed whole, so another Vorlan finds either the old folder or the new one; one that got
    // there first leaves the rename nothing to do.
    if (sys::RenameNew(oldInstallFolder_, installFolder_) != 0) return;
    sys::WriteNewFile(installMarker_,
                      std::vector<std::uint8_t>(installPath_.begin(), installPath_.end()));
    sys::SyncFolder(sys::Utf8Of(sys::PathOf(installFolder_).parent_path()));
}

std::optional<std::string> SlotBackups::RefuseForeignFolder(bool mark) const {
    if (installMarker_.empty()) return std::nullopt;
    TakeOverOldFolder();
    std::vector<std::uint8_t> held;
    const int read = ReadRegular(installMarker_, held);
    if (read == 0) {
        if (std::string(held.begin(), held.end()) == installPath_) return std::nullopt;
        return GetTextFmt(res_, kResForeignBackups, installMarker_);
    }
    // A new folder, or one whose take-over stopped before its marker: the first backup marks it.
    if (read != ENOENT || !mark) return std::nullopt;
    std::error_code error;
    fs::create_directories(sys::PathOf(installFolder_), error);
    sys::WriteNewFile(installMarker_,
                      std::vector<std::uint8_t>(installPath_.begin(), installPath_.end()));
    return std::nullopt;
}

std::optional<std::string> SlotBackups::RefusePath() const {
    if (folder_.find('\0') == std::string::npos && slotFolder_.find('\0') == std::string::npos)
        return std::nullopt;
    return GetTextFmt(res_, kResNulInPath);
}

BackupResult SlotBackups::Make(BackupClock::time_point now) const {
    if (const auto refused = RefusePath()) return {false, "", *refused};
    if (const auto refused = RefuseForeignFolder(true)) return {false, "", *refused};
    // The system's cause and its path go along, so that the message can name the common causes.
    const auto failed = [&](const std::string& path, int why) {
        return BackupResult{false, "", FileFailure(res_, path, why),
                            std::error_code(why, std::generic_category()), path};
    };
    std::error_code error;
    fs::create_directories(sys::PathOf(folder_), error);
    if (error) return failed(folder_, error.value());

    // The next number follows every number in use or given out before, whatever the clock says.
    std::uint64_t last = 0;
    {
        std::vector<std::uint8_t> counter;
        if (ReadRegular(folder_ + kSequenceFile, counter) == 0) {
            const std::string text(counter.begin(), counter.end());
            if (AllDigits(text) && text.size() <= kMaxSequenceDigits) {
                last = std::min<std::uint64_t>(std::stoull(text), kMaxSequence - 1);
            }
        }
    }
    std::vector<sys::FolderEntry> items;
    if (const int why = sys::ListFolder(folder_, items)) return failed(folder_, why);
    for (const sys::FolderEntry& item : items) {
        std::string name = item.name;
        if (name.starts_with(kPartialPrefix)) {
            RemoveIfStale(folder_ + item.name, item.type);
            name.erase(0, kPartialPrefix.size());
        }
        const auto sequence = BackupSequence(name);
        if (sequence && *sequence < kMaxSequence) last = std::max(last, *sequence);
    }

    // The partial folder is made exclusively: a number another process took meanwhile is skipped.
    std::string name;
    std::string partial;
    for (int attempt = 0; attempt < kMaxNameAttempts && name.empty(); ++attempt) {
        const std::string candidate =
            BackupName(last + 1 + static_cast<std::uint64_t>(attempt), now);
        const std::string where = folder_ + std::string(kPartialPrefix) + candidate;
        if (fs::create_directory(sys::PathOf(where), error)) {
            name = candidate;
            partial = WithTrailingSeparator(where);
        } else if (error) {
            return failed(where, error.value());
        }
    }
    if (name.empty()) return failed(folder_, EEXIST);
    const auto fail = [&](const std::string& path, int why) {
        std::error_code ignored;
        fs::remove_all(sys::PathOf(partial), ignored);
        return failed(path, why);
    };

    // Regular files only: a link in the slot folder is not followed, and the restore's own
    // work files are no part of the save.
    std::vector<sys::FolderEntry> slotItems;
    if (const int why = sys::ListFolder(slotFolder_, slotItems)) return fail(slotFolder_, why);
    for (const sys::FolderEntry& item : slotItems) {
        if (item.type != sys::EntryType::Regular || IsRestoreWork(item.name)) continue;
        std::vector<std::uint8_t> bytes;
        if (const int why = ReadRegular(slotFolder_ + item.name, bytes)) {
            return fail(slotFolder_ + item.name, why);
        }
        if (const int why = sys::WriteNewFile(partial + item.name, bytes)) {
            return fail(partial + item.name, why);
        }
    }
    const std::string marker = "Vorlan\n";
    if (const int why = sys::WriteNewFile(
            partial + kBackupMarker, std::vector<std::uint8_t>(marker.begin(), marker.end()))) {
        return fail(partial + kBackupMarker, why);
    }
    if (const int why = sys::SyncFolder(partial)) return fail(partial, why);
    fs::rename(sys::PathOf(partial), sys::PathOf(folder_ + name), error);
    if (error) return fail(folder_ + name, error.value());
    if (const int why = sys::SyncFolder(folder_)) return failed(folder_, why);

    // Written beside and renamed, so that a stop in between leaves the old number, not none.
    const std::string counter = folder_ + kSequenceFile;
    const std::string number = std::to_string(BackupSequence(name).value_or(0));
    sys::RemoveFile(counter + ".neu");
    if (sys::WriteNewFile(counter + ".neu",
                          std::vector<std::uint8_t>(number.begin(), number.end())) == 0) {
        sys::ReplaceFile(counter + ".neu", counter);
    }
    Prune();
    return {true, name, ""};
}

BackupResult SlotBackups::MakeUnlessCurrent(BackupClock::time_point now) const {
    const std::vector<BackupEntry> entries = List();
    if (!entries.empty() &&
        ChangedFiles(ReadSlotImages(entries.front().folder), ReadSlotImages(slotFolder_)).empty()) {
        return {true, entries.front().name, ""};
    }
    return Make(now);
}

std::vector<BackupEntry> SlotBackups::List() const {
    std::vector<BackupEntry> entries;
    if (RefusePath() || RefuseForeignFolder(false)) return entries;
    std::vector<sys::FolderEntry> items;
    sys::ListFolder(folder_, items);
    for (const sys::FolderEntry& item : items) {
        const auto sequence = BackupSequence(item.name);
        if (!sequence || item.type != sys::EntryType::Folder) continue;
        const std::string folder = WithTrailingSeparator(folder_ + item.name);
        if (!IsRealFile(folder + kBackupMarker)) continue;
        entries.push_back({item.name, folder, *sequence});
    }
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return a.sequence > b.sequence; });
    return entries;
}

void SlotBackups::Prune() const {
    const std::vector<BackupEntry> entries = List();
    if (entries.size() <= kNewestBackupsKept + 1) return;
    // Newest first: the first nine stay, and so does the last, the oldest.
    for (std::size_t i = kNewestBackupsKept; i + 1 < entries.size(); ++i) {
        // remove_all takes links inside the folder away without following them.
        if (!IsRealFolder(entries[i].folder)) continue;
        std::error_code ignored;
        fs::remove_all(sys::PathOf(entries[i].folder).parent_path(), ignored);
    }
}

BackupResult SlotBackups::Restore(const std::string& name, BackupClock::time_point now) const {
    if (const auto refused = RefusePath()) return {false, "", *refused};
    if (const auto refused = RefuseForeignFolder(false)) return {false, "", *refused};
    // One writer at a time: a second restore or a save waits, and what a stopped one left is
    // settled only by the holder.
    int busy = 0;
    const sys::FileLock lock = LockSlot(slotFolder_, busy);
    if (!lock.Held()) {
        return {false, "",
                busy == EBUSY ? GetTextFmt(res_, kResSlotBusy, slotFolder_)
                              : FileFailure(res_, slotFolder_ + kSlotLockFile, busy)};
    }
    CompleteInterruptedRestore(slotFolder_);
    RollBackInterruptedSave(slotFolder_);
    const std::vector<BackupEntry> entries = List();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const BackupEntry& e) { return e.name == name; });
    if (entry == entries.end()) return {false, "", GetTextFmt(res_, kResNoSuchBackup, name)};

    const std::vector<std::string> names(kGameFileNames.begin(), kGameFileNames.end());
    const std::vector<std::string> targets = FindEachInFolder(slotFolder_, names);
    const std::vector<std::string> sources = FindEachInFolder(entry->folder, names);
    // A slot the editor would open for viewing only is not written by a restore either.
    if (std::any_of(targets.begin(), targets.end(),
                    [](const std::string& target) { return WriteProtected(target); })) {
        return {false, "", GetTextFmt(res_, kResReadOnlySlot)};
    }
    // Renaming over a link or a folder would not put the file where the game reads it.
    for (const std::string& target : targets) {
        const sys::EntryType type = sys::TypeOf(target);
        if (type != sys::EntryType::Regular && type != sys::EntryType::Missing) {
            return {false, "", GetTextFmt(res_, kResNotRegular, target)};
        }
    }
    // The whole backup is read and checked before anything else happens.
    std::vector<SlotFile> files;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const sys::EntryType type = sys::TypeOf(sources[i]);
        // A backup of a slot that lacked a file lacks it too, and goes back into such a slot
        // whole; into a slot that holds the file it would leave that newer file beside its own.
        if (type == sys::EntryType::Missing && sys::TypeOf(targets[i]) == sys::EntryType::Missing)
            continue;
        if (type == sys::EntryType::Missing) {
            return {false, "", GetTextFmt(res_, kResBackupLacks, names[i])};
        }
        if (type != sys::EntryType::Regular) {
            return {false, "", GetTextFmt(res_, kResNotRegular, sources[i])};
        }
        SlotFile file{sys::Utf8Of(sys::PathOf(targets[i]).filename()), {}};
        if (const int why = ReadRegular(sources[i], file.bytes)) {
            return {false, "", FileFailure(res_, sources[i], why)};
        }
        if (!SizeFitsGame(static_cast<int>(i), gameKind_,
                          static_cast<std::int64_t>(file.bytes.size()))) {
            return {false, "", GetTextFmt(res_, kResWrongSize, sources[i])};
        }
        files.push_back(std::move(file));
    }

    BackupResult present = MakeUnlessCurrent(now);
    if (!present.ok) return present;
    // The game may save while the backup of the present state is made: what it wrote would be
    // replaced without being in any backup. The restore stops, as a save does.
    const std::vector<int> changed = ChangedFiles(
        ReadSlotImages(WithTrailingSeparator(folder_ + present.name)), ReadSlotImages(slotFolder_));
    if (!changed.empty()) {
        std::string names;
        for (const int file : changed) {
            names += (names.empty() ? "" : ", ") +
                     std::string(kGameFileNames[static_cast<std::size_t>(file)]);
        }
        return {false, present.name, GetTextFmt(res_, kResSlotChanged, names)};
    }
    ReplaceResult replaced = ReplaceSlotFiles(slotFolder_, files, res_);
    // Once the switch began, the new files win: finishing it now spares the next start the work.
    if (!replaced.ok && replaced.committed && CompleteInterruptedRestore(slotFolder_)) {
        replaced.ok = true;
    }
    // The backup's files replaced every file a stopped save's journal might still name.
    if (replaced.ok) RemoveSaveJournal(slotFolder_);
    return {replaced.ok, present.name, replaced.ok ? "" : replaced.error};
}

}  // namespace vorlan
