#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the program needs of the operating system, and nothing more. It has one implementation for
// POSIX systems and one for Windows; no other file of the core reaches the system directly.
//
// Paths are UTF-8 text throughout the program (that is what the configuration, the command line
// and Qt hand over, and what a message shows); PathOf turns one into the system's own form, which
// on Windows is UTF-16, never the ANSI code page, so a game folder such as C:\Spiele\Über See\UFO
// works. Errors are POSIX error numbers (0 for success) on both systems, so that one table of
// reasons in the program's language serves both; Windows' own codes are mapped to them. A file
// held open without sharing by another program (the game or DOSBox saving at that moment) is
// EBUSY: Windows refuses to open it, POSIX systems never do.
namespace vorlan::sys {

// The system's form of a UTF-8 path. On Windows a long absolute path gets the \\?\ prefix, so
// that paths beyond 260 characters work.
std::filesystem::path PathOf(std::string_view utf8);
// The UTF-8 text of a system path.
std::string Utf8Of(const std::filesystem::path& path);

// What a file made by the program may do: rw-r--r--.
inline constexpr std::uint32_t kNewFilePermissions = 0644;

// What a name in a folder is, without following a link. On Windows a reparse point (a symbolic
// link or a junction) counts as a link.
enum class EntryType { Missing, Regular, Folder, Link, Other };
EntryType TypeOf(const std::string& path);

struct FolderEntry {
    std::string name;
    EntryType type = EntryType::Missing;
    // The length of a regular file; 0 for anything else.
    std::int64_t size = 0;
};
// The entries of a folder without "." and "..", links not followed; the error number, or 0.
int ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// Which file a name stands for: the device and the file's number on it (st_dev and st_ino; on
// Windows the volume's serial number and the file index). A file deleted and written anew under
// the same name is another file, whatever it holds.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t number = 0;
    bool operator==(const FileId&) const = default;
};

// An open file, closed with the object.
class File {
  public:
    enum class Mode {
        Read,          // follows a link: a linked slot can still be looked at
        ReadNoFollow,  // a link is refused
        Patch,         // read and write in place; a link is refused, nothing is created
    };

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Opens without blocking (a FIFO or device never hangs the program) and only a regular
    // file: anything else is refused with EINVAL, a link (where not followed) with ELOOP.
    static File Open(const std::string& path, Mode mode, int& error);
    // Creates a new regular file for writing, never over anything and never through a link.
    static File CreateNew(const std::string& path, std::uint32_t permissions, int& error);

    bool IsOpen() const;
    std::int64_t Size() const { return size_; }
    // Whether the file's permissions or attributes let it be written, as at the opening.
    bool HasWriteBits() const { return writeBits_; }
    // Whether another name links to the same file (a hard link).
    bool HasOtherNames() const { return links_ > 1; }
    // Which file it is, as at the opening.
    FileId Id() const { return id_; }

    // Reads exactly bytes.size() bytes from the offset; EIO when the file ends before.
    int ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const;
    int WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Makes what was written durable: fsync, or FlushFileBuffers on Windows.
    int Sync();
    // Closes now; the error of the close.
    int Close();

  private:
    std::intptr_t handle_ = -1;
    std::int64_t size_ = 0;
    bool writeBits_ = false;
    std::uint64_t links_ = 1;
    FileId id_;
};

// An advisory lock on a lock file, held by the open file while the object lives: a process that is
// killed holds none, so no stale lock outlives it. Only this program heeds it. POSIX: flock() on
// the open file (per opening, so even two openings in one process exclude each other); Windows:
// LockFileEx on the first byte.
class FileLock {
  public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Opens the lock file, making it where missing (never through a link, only a regular file),
    // and takes the lock without waiting: EBUSY while another opening holds it.
    static FileLock TryTake(const std::string& path, int& error);
    bool Held() const;

  private:
    void Release();
    std::intptr_t handle_ = -1;
};

// Reads a whole regular file of at most maxBytes, without blocking and without following a link
// when followLinks is false. EFBIG when it is larger.
int ReadWholeFile(const std::string& path, std::uint64_t maxBytes, bool followLinks,
                  std::vector<std::uint8_t>& bytes);
// Writes a new file exclusively and syncs it.
int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 std::uint32_t permissions = kNewFilePermissions);
// Replaces the whole content of a regular file in place (creating it where missing), keeping the
// file's identity; refuses what is not a regular file (a FIFO, a device, a folder). For files the
// player names (Vorlan.cfg, a base file): a link is followed, as any program saving would.
int OverwriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Renames a file over another atomically: one of the two contents is there after any stop. On
// Windows MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
int ReplaceFile(const std::string& from, const std::string& to);
// Renames a file or a folder to a name that nothing holds yet, atomically: EEXIST when something
// does, and nothing is replaced. Linux: renameat2 with RENAME_NOREPLACE; Windows: MoveFileExW
// without MOVEFILE_REPLACE_EXISTING.
int RenameNew(const std::string& from, const std::string& to);
// Removes a file or a link (never what it points to); 0 when it was not there.
int RemoveFile(const std::string& path);
// Makes a folder's entries (files made, renamed or removed in it) durable where the system needs
// it: fsync of the folder on POSIX; Windows writes them through with the file operations.
int SyncFolder(const std::string& folder);

// Whether the file may be written by this user: the permissions, or on Windows the read-only
// attribute. Root may write anything, yet a file nobody may write is what a player marked
// read-only, so the bits count, not only the access check.
bool MayWrite(const std::string& path);
// Whether a link-free regular file is readable by this user.
bool MayRead(const std::string& path);
// The file's permissions as POSIX bits, for a file written to replace it. On Windows only the
// read-only attribute counts: 0444 with it, 0644 without.
std::optional<std::uint32_t> PermissionsOf(const std::string& path);

// The local time of a moment (localtime_r or localtime_s).
std::tm LocalTime(std::time_t moment);
// The running program's own file.
std::string ProgramFile(const char* argv0);
// The program's arguments as UTF-8 (on Windows from the wide command line, not argv's code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The line end of text files the user may open in an editor: CR LF on Windows.
std::string_view LineEnd();

// Called after every call that changes something on the disk (a write, a sync, a rename, a
// removal, a file made) when set: the tests stop the program dead after each such call in turn,
// as a crash or a power failure would.
using CallHook = void (*)();
void SetCallHook(CallHook hook);
void AfterCall();

// Whether this is the Windows build: there a program is started from Explorer or a shortcut, and
// its settings belong beside it or in the user's folder, not in whatever folder it started in.
bool IsWindows();
// The value of an environment variable as UTF-8; empty when it is not set.
std::string Environment(const char* name);
// The roots of the computer's fixed drives (C:\, D:\, ...) on Windows; none elsewhere, where the
// file system has one root.
std::vector<std::string> DriveRoots();

// The user's own folder for a program's settings: %APPDATA%\Vorlan on Windows, the home folder
// elsewhere. Empty when the system names none.
std::string UserSettingsFolder();
// Whether this user may make files in the folder (tried with a file made and removed again): a
// folder below Program Files is not, and Windows must not redirect the write elsewhere.
bool MayCreateIn(const std::string& folder);

}  // namespace vorlan::sys
