#include "session/restore_journal.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <string_view>

#include "platform/file_system.h"
#include "session/file_reason.h"
#include "session/session.h"
#include "session/slot_images.h"
#include "util/paths.h"

namespace vorlan {

namespace {

constexpr const char* kStagedSuffix = ".vorlan-neu";
constexpr const char* kJournal = ".vorlan-journal";
constexpr const char* kJournalStaged = ".vorlan-journal.neu";
constexpr std::string_view kJournalHeader = "Vorlan restore 1\n";
// A journal names at most the sixteen game files; anything longer was not written by us.
constexpr std::size_t kMaxJournalBytes = 4096;

RestoreStepHook stepHook = nullptr;

void Step() {
    if (stepHook != nullptr) stepHook();
}

bool IsRegular(const std::string& path) {
    return sys::TypeOf(path) == sys::EntryType::Regular;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes a new file exclusively (never through a link, never over anything) and syncs it; the
// error number, or 0.
int WriteNew(const std::string& path, std::span<const std::uint8_t> bytes,
             std::uint32_t permissions) {
    // Whatever holds the name (a stray stage, a planted link) goes; removing a link removes only
    // the link.
    if (const int error = sys::RemoveFile(path)) return error;
    Step();
    int error = 0;
    sys::File file = sys::File::CreateNew(path, permissions, error);
    if (error != 0) return error;
    Step();
    if (const int written = file.WriteAt(0, bytes)) return written;
    Step();
    if (const int synced = file.Sync()) return synced;
    Step();
    if (const int closed = file.Close()) return closed;
    Step();
    return 0;
}

std::optional<std::string> ReadJournal(const std::string& folder) {
    std::vector<std::uint8_t> bytes;
    if (sys::ReadWholeFile(folder + kJournal, kMaxJournalBytes, false, bytes) != 0) {
        return std::nullopt;
    }
    std::string text(bytes.begin(), bytes.end());
    if (!text.starts_with(kJournalHeader)) return std::nullopt;
    return text.substr(kJournalHeader.size());
}

// The entries of the folder whose names are staged game files.
std::vector<std::string> StagedFiles(const std::string& folder) {
    std::vector<std::string> staged;
    std::vector<sys::FolderEntry> entries;
    sys::ListFolder(folder, entries);
    const std::string_view suffix = kStagedSuffix;
    for (const sys::FolderEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            IsGameFileName(name.substr(0, name.size() - suffix.size()))) {
            staged.push_back(entry.name);
        }
    }
    return staged;
}

}  // namespace

void SetRestoreStepHook(RestoreStepHook hook) {
    stepHook = hook;
}

bool HasUnfinishedRestore(const std::string& slotFolder) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    return sys::TypeOf(folder + kJournal) != sys::EntryType::Missing ||
           sys::TypeOf(folder + kJournalStaged) != sys::EntryType::Missing ||
           !StagedFiles(folder).empty();
}

bool CompleteInterruptedRestore(const std::string& slotFolder) {
    if (!FolderExists(slotFolder)) return false;
    const std::string folder = WithTrailingSeparator(slotFolder);
    if (!HasUnfinishedRestore(folder)) return true;

    bool ok = true;
    if (const std::optional<std::string> journal = ReadJournal(folder)) {
        // Every staged file was complete and synced before the journal was written: the restore
        // goes forward.
        std::string_view names = *journal;
        while (!names.empty()) {
            const std::size_t end = names.find('\n');
            const std::string name(names.substr(0, end));
            names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
            if (!IsGameFileName(name)) continue;
            const std::string from = folder + name + kStagedSuffix;
            if (!IsRegular(from)) continue;
            ok = sys::ReplaceFile(from, folder + name) == 0 && ok;
        }
        ok = sys::SyncFolder(folder) == 0 && ok;
    }
    // Without a journal the restore never began to switch: what it staged goes, and the old
    // files stay.
    for (const std::string& name : StagedFiles(folder)) {
        ok = sys::RemoveFile(folder + name) == 0 && ok;
    }
    sys::RemoveFile(folder + kJournalStaged);
    ok = sys::RemoveFile(folder + kJournal) == 0 && ok;
    return sys::SyncFolder(folder) == 0 && ok;
}

ReplaceResult ReplaceSlotFiles(const std::string& slotFolder, const std::vector<SlotFile>& files,
                               const TText& res) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    if (!FolderExists(folder)) return {false, false, FileFailure(res, slotFolder, ENOENT)};
    const auto fail = [&](const std::string& name, int error) {
        // Nothing was switched yet: the staged files go and the slot stays as it was.
        for (const SlotFile& file : files) sys::RemoveFile(folder + file.name + kStagedSuffix);
        sys::RemoveFile(folder + kJournalStaged);
        sys::RemoveFile(folder + kJournal);
        return ReplaceResult{false, false, FileFailure(res, folder + name, error)};
    };

    std::string journal(kJournalHeader);
    for (const SlotFile& file : files) {
        // A restored file keeps the permissions its predecessor had.
        const std::uint32_t permissions =
            sys::PermissionsOf(folder + file.name).value_or(sys::kNewFilePermissions);
        const std::string staged = file.name + kStagedSuffix;
        if (const int error = WriteNew(folder + staged, file.bytes, permissions)) {
            return fail(staged, error);
        }
        journal += file.name + "\n";
    }
    if (const int error = sys::SyncFolder(folder)) return fail("", error);
    Step();
    if (const int error =
            WriteNew(folder + kJournalStaged, BytesOf(journal), sys::kNewFilePermissions)) {
        return fail(kJournalStaged, error);
    }
    if (const int error = sys::ReplaceFile(folder + kJournalStaged, folder + kJournal)) {
        return fail(kJournal, error);
    }
    Step();
    if (const int error = sys::SyncFolder(folder)) return fail("", error);
    Step();

    // The journal is on disk: from here on the new files win, now or at the next start.
    for (const SlotFile& file : files) {
        const std::string staged = folder + file.name + kStagedSuffix;
        if (const int error = sys::ReplaceFile(staged, folder + file.name)) {
            return {false, true, FileFailure(res, folder + file.name, error)};
        }
        Step();
    }
    if (const int error = sys::SyncFolder(folder)) {
        return {false, true, FileFailure(res, slotFolder, error)};
    }
    Step();
    sys::RemoveFile(folder + kJournal);
    Step();
    if (const int error = sys::SyncFolder(folder)) {
        return {false, true, FileFailure(res, slotFolder, error)};
    }
    Step();
    return {true, true, ""};
}

}  // namespace vorlan
