#include "session/restore_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

#include "session/file_reason.h"
#include "session/session.h"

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

// Closes a descriptor when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; the error number of a failed close, else 0.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

// Only the names of game files may be staged or named by a journal: a planted journal cannot
// make the program rename anything else.
bool IsGameFileName(std::string_view name) {
    return std::any_of(kGameFileNames.begin(), kGameFileNames.end(),
                       [name](const char* game) { return SameIgnoringCase(name, game); });
}

bool IsRegular(int dir, const std::string& name) {
    struct stat status {};
    return ::fstatat(dir, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
}

// Writes a new file exclusively (never through a link, never over anything) and syncs it; the
// error number, or 0.
int WriteNew(int dir, const std::string& name, std::string_view bytes, mode_t mode) {
    // Whatever holds the name (a stray stage, a planted link) goes; unlinking a link removes
    // only the link.
    if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) return errno;
    Step();
    Fd file(
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() < 0) return errno;
    Step();
    while (!bytes.empty()) {
        const ssize_t part = ::write(file.get(), bytes.data(), bytes.size());
        if (part < 0 && errno == EINTR) continue;
        if (part <= 0) return part < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(part));
        Step();
    }
    if (const int error = SyncFd(file.get())) return error;
    Step();
    if (const int error = file.Close()) return error;
    Step();
    return 0;
}

std::optional<std::string> ReadJournal(int dir) {
    if (!IsRegular(dir, kJournal)) return std::nullopt;
    Fd file(::openat(dir, kJournal, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    std::string text(kMaxJournalBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t part = ::read(file.get(), text.data() + got, text.size() - got);
        if (part < 0 && errno == EINTR) continue;
        if (part <= 0) break;
        got += static_cast<std::size_t>(part);
    }
    text.resize(got);
    if (got > kMaxJournalBytes || !text.starts_with(kJournalHeader)) return std::nullopt;
    return text.substr(kJournalHeader.size());
}

// The entries of the folder whose names are staged game files.
std::vector<std::string> StagedFiles(int dir) {
    std::vector<std::string> staged;
    const int copy = ::dup(dir);
    if (copy < 0) return staged;
    DIR* entries = ::fdopendir(copy);
    if (entries == nullptr) {
        ::close(copy);
        return staged;
    }
    // The copy shares its position with the original: start from the top every time.
    ::rewinddir(entries);
    const std::string_view suffix = kStagedSuffix;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name.size() > suffix.size() && name.ends_with(suffix) &&
            IsGameFileName(name.substr(0, name.size() - suffix.size()))) {
            staged.emplace_back(name);
        }
    }
    ::closedir(entries);
    return staged;
}

}  // namespace

void SetRestoreStepHook(RestoreStepHook hook) {
    stepHook = hook;
}

bool CompleteInterruptedRestore(const std::string& slotFolder) {
    Fd dir(::open(slotFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    struct stat status {};
    const bool hasJournal = ::fstatat(dir.get(), kJournal, &status, AT_SYMLINK_NOFOLLOW) == 0;
    const bool hasStaged = ::fstatat(dir.get(), kJournalStaged, &status, AT_SYMLINK_NOFOLLOW) == 0;
    const std::vector<std::string> staged = StagedFiles(dir.get());
    if (!hasJournal && !hasStaged && staged.empty()) return true;

    bool ok = true;
    if (const std::optional<std::string> journal = ReadJournal(dir.get())) {
        // Every staged file was complete and synced before the journal was written: the restore
        // goes forward.
        std::string_view names = *journal;
        while (!names.empty()) {
            const std::size_t end = names.find('\n');
            const std::string name(names.substr(0, end));
            names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
            if (!IsGameFileName(name)) continue;
            const std::string from = name + kStagedSuffix;
            if (!IsRegular(dir.get(), from)) continue;
            ok = ::renameat(dir.get(), from.c_str(), dir.get(), name.c_str()) == 0 && ok;
        }
        ok = SyncFd(dir.get()) == 0 && ok;
    }
    // Without a journal the restore never began to switch: what it staged goes, and the old
    // files stay.
    for (const std::string& name : StagedFiles(dir.get())) {
        ok = (::unlinkat(dir.get(), name.c_str(), 0) == 0 || errno == ENOENT) && ok;
    }
    ::unlinkat(dir.get(), kJournalStaged, 0);
    ok = (::unlinkat(dir.get(), kJournal, 0) == 0 || errno == ENOENT) && ok;
    return SyncFd(dir.get()) == 0 && ok;
}

ReplaceResult ReplaceSlotFiles(const std::string& slotFolder, const std::vector<SlotFile>& files,
                               const TText& res) {
    Fd dir(::open(slotFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return {false, false, FileFailure(res, slotFolder, errno)};
    const auto fail = [&](const std::string& name, int error) {
        // Nothing was switched yet: the staged files go and the slot stays as it was.
        for (const SlotFile& file : files) {
            ::unlinkat(dir.get(), (file.name + kStagedSuffix).c_str(), 0);
        }
        ::unlinkat(dir.get(), kJournalStaged, 0);
        ::unlinkat(dir.get(), kJournal, 0);
        return ReplaceResult{false, false, FileFailure(res, slotFolder + name, error)};
    };

    std::string journal(kJournalHeader);
    for (const SlotFile& file : files) {
        // A restored file keeps the permissions its predecessor had.
        struct stat present {};
        const mode_t mode =
            ::fstatat(dir.get(), file.name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0
                ? static_cast<mode_t>(present.st_mode & 0777)
                : 0644;
        const std::string staged = file.name + kStagedSuffix;
        const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()),
                                     file.bytes.size());
        if (const int error = WriteNew(dir.get(), staged, bytes, mode)) return fail(staged, error);
        journal += file.name + "\n";
    }
    if (const int error = SyncFd(dir.get())) return fail("", error);
    Step();
    if (const int error = WriteNew(dir.get(), kJournalStaged, journal, 0644)) {
        return fail(kJournalStaged, error);
    }
    if (::renameat(dir.get(), kJournalStaged, dir.get(), kJournal) != 0) {
        return fail(kJournal, errno);
    }
    Step();
    if (const int error = SyncFd(dir.get())) return fail("", error);
    Step();

    // The journal is on disk: from here on the new files win, now or at the next start.
    for (const SlotFile& file : files) {
        const std::string staged = file.name + kStagedSuffix;
        if (::renameat(dir.get(), staged.c_str(), dir.get(), file.name.c_str()) != 0) {
            return {false, true, FileFailure(res, slotFolder + file.name, errno)};
        }
        Step();
    }
    if (const int error = SyncFd(dir.get())) {
        return {false, true, FileFailure(res, slotFolder, error)};
    }
    Step();
    ::unlinkat(dir.get(), kJournal, 0);
    Step();
    if (const int error = SyncFd(dir.get())) {
        return {false, true, FileFailure(res, slotFolder, error)};
    }
    Step();
    return {true, true, ""};
}

}  // namespace vorlan
