/*
 * Implements the system layer with POSIX calls, where a UTF-8 path already is the system's form
 * and errno values are returned as they come. File and FileLock own a descriptor in handle_, -1
 * when closed, and a move leaves the source at -1 so that only one object closes it. The calls
 * that change the disk create a CallDone on entry, so the test hook runs once each such call is
 * over, however it returns. Openings of files fstat the descriptor and refuse anything but a
 * regular file, checking what was opened rather than the name.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"

namespace vorlan::sys {

namespace {

// Runs the call again while it fails with EINTR, a signal breaking in; 0 on success, otherwise the
// errno of the first other failure.
int Retry(auto call) {
    while (call() != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

EntryType TypeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return EntryType::Regular;
    if (S_ISDIR(mode)) return EntryType::Folder;
    if (S_ISLNK(mode)) return EntryType::Link;
    return EntryType::Other;
}

// Tells the hook once the call it lives in is over, whichever way it returns.
struct CallDone {
    CallDone() = default;
    CallDone(const CallDone&) = delete;
    CallDone& operator=(const CallDone&) = delete;
    ~CallDone() { AfterCall(); }
};

}  // namespace

std::filesystem::path PathOf(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

std::string Utf8Of(const std::filesystem::path& path) {
    return path.string();
}

EntryType TypeOf(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return EntryType::Missing;
    return TypeOfMode(status.st_mode);
}

int ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    const std::string where = folder.empty() ? "." : folder;
    // An empty folder name means the current folder; O_NONBLOCK keeps a FIFO from hanging the
    // open, and O_DIRECTORY refuses anything but a folder.
    const int fd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    // From here the DIR owns fd and closedir closes it; only when fdopendir fails is fd closed by
    // hand.
    DIR* items = ::fdopendir(fd);
    if (items == nullptr) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // readdir returns null both at the end and on a failure; clearing errno before each call means
    // errno still 0 after the loop is the end.
    errno = 0;
    while (const dirent* item = ::readdir(items)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        // fstatat relative to the folder's descriptor, without following links; an entry gone
        // since readdir listed it is Missing with size 0.
        const EntryType type = ::fstatat(fd, item->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                                   ? TypeOfMode(status.st_mode)
                                   : EntryType::Missing;
        const std::int64_t size = type == EntryType::Regular ? status.st_size : 0;
        entries.push_back({name, type, size});
        errno = 0;
    }
    const int error = errno;
    ::closedir(items);
    return error;
}

File::File(File&& other) noexcept
    : handle_(other.handle_),
      size_(other.size_),
      writeBits_(other.writeBits_),
      links_(other.links_),
      id_(other.id_) {
    other.handle_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        size_ = other.size_;
        writeBits_ = other.writeBits_;
        links_ = other.links_;
        id_ = other.id_;
        other.handle_ = -1;
    }
    return *this;
}

File::~File() {
    Close();
}

bool File::IsOpen() const {
    return handle_ >= 0;
}

// Patch opens read-write; only Read follows a link, the others fail with ELOOP on a final link
// through O_NOFOLLOW.
File File::Open(const std::string& path, Mode mode, int& error) {
    int flags = O_NONBLOCK | O_CLOEXEC;
    flags |= mode == Mode::Patch ? O_RDWR : O_RDONLY;
    if (mode != Mode::Read) flags |= O_NOFOLLOW;
    File file;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = errno;
        return file;
    }
    file.handle_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = errno;
        return File();
    }
    // A folder, a FIFO or a device opens too; a game file is a regular file.
    if (!S_ISREG(status.st_mode)) {
        error = EINVAL;
        return File();
    }
    // Reads and writes of a regular file never block; the flag only kept the opening from it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.size_ = static_cast<std::int64_t>(status.st_size);
    file.writeBits_ = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    file.links_ = static_cast<std::uint64_t>(status.st_nlink);
    file.id_ = {static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
    error = 0;
    return file;
}

File File::CreateNew(const std::string& path, std::uint32_t permissions, int& error) {
    const CallDone done;
    File file;
    // O_EXCL with O_CREAT fails with EEXIST on any existing name, a dangling link included; only
    // the 0777 bits pass, and the umask may clear more of them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(permissions & 0777));
    if (fd < 0) {
        error = errno;
        return file;
    }
    file.handle_ = fd;
    file.writeBits_ = (permissions & 0222) != 0;
    error = 0;
    return file;
}

int File::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        const ssize_t part = ::pread(static_cast<int>(handle_), bytes.data(), bytes.size(),
                                     static_cast<off_t>(offset));
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return errno;
        // A file that became shorter since it was opened is not read as a whole.
        if (part == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(part));
        offset += part;
    }
    return 0;
}

int File::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const CallDone done;
    while (!bytes.empty()) {
        const ssize_t part = ::pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(),
                                      static_cast<off_t>(offset));
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return errno;
        if (part == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(part));
        offset += part;
    }
    // The size grows only when a write ends past it: size 100 and 10 bytes at offset 95 end at
    // 105, so 105; the same bytes at 0 leave 100.
    size_ = std::max(size_, offset);
    return 0;
}

int File::Sync() {
    const CallDone done;
    return Retry([&] { return ::fsync(static_cast<int>(handle_)); });
}

int File::Close() {
    if (handle_ < 0) return 0;
    const int result = ::close(static_cast<int>(handle_));
    handle_ = -1;
    return result == 0 ? 0 : errno;
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    Release();
}

void FileLock::Release() {
    // Closing the only opening gives the lock back.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

bool FileLock::Held() const {
    return handle_ >= 0;
}

FileLock FileLock::TryTake(const std::string& path, int& error) {
    FileLock lock;
    int fd = -1;
    {
        // The hook runs after the opening, which may create the lock file, but not after the
        // flock, which changes nothing on disk.
        const CallDone done;
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        error = errno;
        return lock;
    }
    lock.handle_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = EINVAL;
        // Returning an empty lock lets lock's destructor close the descriptor just opened.
        return FileLock();
    }
    if (const int why = Retry([&] { return ::flock(fd, LOCK_EX | LOCK_NB); })) {
        // With LOCK_NB, flock fails at once with EWOULDBLOCK while another opening holds the lock;
        // that becomes EBUSY.
        error = why == EWOULDBLOCK ? EBUSY : why;
        return FileLock();
    }
    error = 0;
    return lock;
}

int OverwriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const CallDone done;
    // Without O_NOFOLLOW a link is followed to the player's file; O_CREAT makes a missing one with
    // 0644 less the umask, and O_NONBLOCK keeps a FIFO from hanging before fstat refuses it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(status.st_mode)) error = EINVAL;
    // Truncating and writing through the same descriptor keeps the inode, its owner and its other
    // names.
    if (error == 0) error = Retry([&] { return ::ftruncate(fd, 0); });
    std::int64_t offset = 0;
    // Each pwrite writes what remains from offset; EINTR retries, while a failure or a zero-length
    // write sets error and ends the loop.
    while (error == 0 && offset < static_cast<std::int64_t>(bytes.size())) {
        const ssize_t part =
            ::pwrite(fd, bytes.data() + offset, bytes.size() - static_cast<std::size_t>(offset),
                     static_cast<off_t>(offset));
        if (part < 0 && errno == EINTR) continue;
        if (part <= 0) error = part < 0 ? errno : EIO;
        if (part > 0) offset += part;
    }
    if (error == 0) error = Retry([&] { return ::fsync(fd); });
    // The descriptor is closed in every case; its close error counts only when nothing failed
    // before.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

int ReplaceFile(const std::string& from, const std::string& to) {
    const CallDone done;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RenameNew(const std::string& from, const std::string& to) {
    const CallDone done;
#ifdef RENAME_NOREPLACE
    // RENAME_NOREPLACE fails the rename with EEXIST when the target exists, in the same atomic
    // step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // A file system without the flag says EINVAL; any other answer is the rename's own.
    if (errno != EINVAL) return errno;
#endif
    // Without the flag, lstat sees any entry at the target, a link included, and refuses with
    // EEXIST before a plain rename.
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
    const CallDone done;
    // unlink removes the name itself, never a link's target; ENOENT counts as done, so removing
    // twice is no error.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

int SyncFolder(const std::string& folder) {
    const CallDone done;
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = Retry([&] { return ::fsync(fd); });
    ::close(fd);
    return error;
}

bool MayWrite(const std::string& path) {
    struct stat status {};
    // stat follows a link. Both tests must pass: root passes access on a file with mode 0444, yet
    // with no write bit set the file counts as read-only.
    if (::stat(path.c_str(), &status) != 0) return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(path.c_str(), W_OK) == 0;
}

bool MayRead(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

std::optional<std::uint32_t> PermissionsOf(const std::string& path) {
    struct stat status {};
    // lstat gives a link's own mode; masking with 0777 drops the type and the setuid, setgid and
    // sticky bits.
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(status.st_mode & 0777);
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

std::string ProgramFile(const char* argv0) {
    std::error_code error;
    // /proc/self/exe names the running file on Linux; when it cannot be read, argv0 is made
    // absolute against the current folder, a null argv0 counting as empty.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0 == nullptr ? "" : argv0, error);
    return self.string();
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // The first element, the program's own name, is skipped; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string_view LineEnd() {
    return "\n";
}

bool IsWindows() {
    return false;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> DriveRoots() {
    return {};
}

std::string UserSettingsFolder() {
    const char* home = std::getenv("HOME");
    return home == nullptr ? std::string() : std::string(home);
}

bool MayCreateIn(const std::string& folder) {
    // Only the access check decides here; nothing is made in the folder.
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

}  // namespace vorlan::sys
