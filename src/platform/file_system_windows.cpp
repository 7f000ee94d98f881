#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
// windows.h names ReplaceFile as a macro for ReplaceFileW; the layer's own function keeps its name.
#undef ReplaceFile

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "platform/file_system.h"

namespace vorlan::sys {

namespace {

// Windows' own error codes as the POSIX numbers the rest of the program names in its messages.
int ErrorNumber(DWORD code) {
    // Any code not listed becomes EIO, so only ERROR_SUCCESS maps to 0 and every failure yields a
    // nonzero number.
    switch (code) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_CANNOT_MAKE:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
            return EIO;
        default:
            return EIO;
    }
}

int LastError() {
    return ErrorNumber(::GetLastError());
}

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    // The first call, with no buffer, returns the count of UTF-16 units needed; the second fills a
    // string of that size. A failing first call returns 0 and the result is empty.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& path) {
    return PathOf(path).wstring();
}

EntryType TypeOfAttributes(DWORD attributes) {
    // The reparse bit is tested first, so a junction, which is also a folder, counts as Link;
    // whatever is no link, folder or device counts as Regular.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryType::Link;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryType::Folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryType::Other;
    return EntryType::Regular;
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

constexpr std::intptr_t kNoHandle = -1;

// A synchronous handle given an OVERLAPPED reads or writes at its offset, split into 32-bit
// halves: offset 0x100000010 gives Offset 0x10 and OffsetHigh 1.
OVERLAPPED At(std::int64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return place;
}

// A single ReadFile or WriteFile moves at most this much.
constexpr std::size_t kMaxChunk = 1u << 30;

// Tells the hook once the call it lives in is over, whichever way it returns.
struct CallDone {
    CallDone() = default;
    CallDone(const CallDone&) = delete;
    CallDone& operator=(const CallDone&) = delete;
    ~CallDone() { AfterCall(); }
};

}  // namespace

std::filesystem::path PathOf(std::string_view utf8) {
    std::filesystem::path path(Wide(utf8));
    // Paths beyond MAX_PATH work with the \\?\ prefix, which also turns off the name parsing that
    // would drop trailing dots and spaces; it needs an absolute path with backslashes.
    constexpr std::size_t kShortPathLimit = MAX_PATH - 12;
    const std::wstring& text = path.native();
    // MAX_PATH is 260, so paths of 248 characters or more are prefixed; shorter ones, and any
    // already carrying \\?\, return as converted.
    if (text.size() < kShortPathLimit || text.starts_with(L"\\\\?\\")) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // A path that cannot be made absolute goes back unprefixed.
    if (error) return path;
    // The prefix turns off the system's own normalising, so . and .. are resolved and slashes made
    // backslashes here first.
    std::wstring full = absolute.lexically_normal().make_preferred().native();
    // A network path \\server\share\x becomes \\?\UNC\server\share\x, the prefixed form of a UNC
    // name.
    if (full.starts_with(L"\\\\")) return std::filesystem::path(L"\\\\?\\UNC\\" + full.substr(2));
    return std::filesystem::path(L"\\\\?\\" + full);
}

std::string Utf8Of(const std::filesystem::path& path) {
    std::wstring_view text = path.native();
    // The prefix PathOf adds is the system's business, not the player's.
    if (text.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + Narrow(text.substr(8));
    if (text.starts_with(L"\\\\?\\")) return Narrow(text.substr(4));
    return Narrow(text);
}

EntryType TypeOf(const std::string& path) {
    // GetFileAttributesW reports a link's own attributes, so a link shows as Link.
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return EntryType::Missing;
    return TypeOfAttributes(attributes);
}

int ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    std::filesystem::path pattern = PathOf(folder.empty() ? "." : folder) / L"*";
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // A search that matches nothing counts as an empty folder, not as an error.
        return code == ERROR_FILE_NOT_FOUND ? 0 : ErrorNumber(code);
    }
    do {
        const std::wstring_view name = found.cFileName;
        // continue in a do-while jumps to the condition, so FindNextFileW still runs for the next
        // entry.
        if (name == L"." || name == L"..") continue;
        // The type and size come from the search data: no link is followed and no file opened.
        const EntryType type = TypeOfAttributes(found.dwFileAttributes);
        const std::int64_t size =
            type == EntryType::Regular
                ? static_cast<std::int64_t>(
                      (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow)
                : 0;
        entries.push_back({Narrow(name), type, size});
    } while (::FindNextFileW(search, &found));
    const DWORD code = ::GetLastError();
    ::FindClose(search);
    // FindNextFileW ends with ERROR_NO_MORE_FILES; any other code is a failure while listing.
    return code == ERROR_NO_MORE_FILES ? 0 : ErrorNumber(code);
}

File::File(File&& other) noexcept
    : handle_(other.handle_),
      size_(other.size_),
      writeBits_(other.writeBits_),
      links_(other.links_),
      id_(other.id_) {
    other.handle_ = kNoHandle;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        size_ = other.size_;
        writeBits_ = other.writeBits_;
        links_ = other.links_;
        id_ = other.id_;
        other.handle_ = kNoHandle;
    }
    return *this;
}

File::~File() {
    Close();
}

bool File::IsOpen() const {
    return handle_ != kNoHandle;
}

File File::Open(const std::string& path, Mode mode, int& error) {
    File file;
    const DWORD access = mode == Mode::Patch ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // Others may go on reading and writing while the program reads; while it patches, nobody
    // else may write. A game holding the file without sharing makes the opening fail.
    const DWORD share = mode == Mode::Patch
                            ? FILE_SHARE_READ
                            : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Read follows a link; the other modes open the reparse point itself, so the attribute check
    // below sees it.
    const DWORD flags = mode == Mode::Read ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE handle = ::CreateFileW(WidePath(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                  flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return file;
    }
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        error = LastError();
        // Returning a fresh File lets the local file's destructor close the handle just opened.
        return File();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        error = ELOOP;
        return File();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        ::GetFileType(handle) != FILE_TYPE_DISK) {
        error = EINVAL;
        return File();
    }
    file.size_ = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
    // Only the read-only attribute decides; the file's access rights are not looked at.
    file.writeBits_ = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
    file.links_ = info.nNumberOfLinks;
    // The volume serial number and the 64-bit file index take the place of st_dev and st_ino.
    file.id_ = {info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    error = 0;
    return file;
}

File File::CreateNew(const std::string& path, std::uint32_t permissions, int& error) {
    const CallDone done;
    File file;
    // CREATE_NEW fails on any name that exists, a link included, so nothing is written through.
    const DWORD attributes =
        (permissions & 0222) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    // Share mode 0 keeps every other opening out while the new file is written; a permission set
    // with no write bit makes it read-only from the start.
    HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return file;
    }
    file.handle_ = reinterpret_cast<std::intptr_t>(handle);
    file.writeBits_ = (permissions & 0222) != 0;
    error = 0;
    return file;
}

int File::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        OVERLAPPED place = At(offset);
        DWORD got = 0;
        const auto want = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
        if (!::ReadFile(AsHandle(handle_), bytes.data(), want, &got, &place)) {
            const DWORD code = ::GetLastError();
            // Reading at the end reports ERROR_HANDLE_EOF or 0 bytes; both become EIO, as a
            // shortened file does on POSIX.
            return code == ERROR_HANDLE_EOF ? EIO : ErrorNumber(code);
        }
        if (got == 0) return EIO;
        bytes = bytes.subspan(got);
        offset += got;
    }
    return 0;
}

int File::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const CallDone done;
    while (!bytes.empty()) {
        OVERLAPPED place = At(offset);
        DWORD put = 0;
        const auto want = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
        if (!::WriteFile(AsHandle(handle_), bytes.data(), want, &put, &place)) return LastError();
        if (put == 0) return EIO;
        bytes = bytes.subspan(put);
        offset += put;
    }
    size_ = std::max(size_, offset);
    return 0;
}

int File::Sync() {
    const CallDone done;
    return ::FlushFileBuffers(AsHandle(handle_)) ? 0 : LastError();
}

int File::Close() {
    if (handle_ == kNoHandle) return 0;
    const bool closed = ::CloseHandle(AsHandle(handle_));
    // handle_ is reset even when CloseHandle fails, so the handle is never closed twice.
    handle_ = kNoHandle;
    return closed ? 0 : LastError();
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = kNoHandle;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = other.handle_;
        other.handle_ = kNoHandle;
    }
    return *this;
}

FileLock::~FileLock() {
    Release();
}

void FileLock::Release() {
    if (handle_ == kNoHandle) return;
    // The first byte, the range TryTake locked, is unlocked before the handle is closed.
    OVERLAPPED place = At(0);
    ::UnlockFileEx(AsHandle(handle_), 0, 1, 0, &place);
    ::CloseHandle(AsHandle(handle_));
    handle_ = kNoHandle;
}

bool FileLock::Held() const {
    return handle_ != kNoHandle;
}

FileLock FileLock::TryTake(const std::string& path, int& error) {
    FileLock lock;
    HANDLE handle = INVALID_HANDLE_VALUE;
    {
        const CallDone done;
        // Shared for everyone: the byte lock, not the opening, keeps a second writer out.
        handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                               nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return lock;
    }
    lock.handle_ = reinterpret_cast<std::intptr_t>(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
        ::GetFileType(handle) != FILE_TYPE_DISK) {
        error = EINVAL;
        ::CloseHandle(handle);
        lock.handle_ = kNoHandle;
        return lock;
    }
    OVERLAPPED place = At(0);
    // LOCKFILE_FAIL_IMMEDIATELY returns at once; while another opening holds the byte this fails
    // with ERROR_LOCK_VIOLATION, which ErrorNumber makes EBUSY.
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &place)) {
        error = LastError();
        ::CloseHandle(handle);
        lock.handle_ = kNoHandle;
        return lock;
    }
    error = 0;
    return lock;
}

int OverwriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    const CallDone done;
    // Without the reparse flag a link is followed; OPEN_ALWAYS makes a missing file, and sharing
    // only reading keeps other writers out while the content is replaced.
    HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    BY_HANDLE_FILE_INFORMATION info{};
    int error = ::GetFileInformationByHandle(handle, &info) ? 0 : LastError();
    if (error == 0 && ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
                       ::GetFileType(handle) != FILE_TYPE_DISK)) {
        error = EINVAL;
    }
    // Right after opening the file pointer is at 0, so SetEndOfFile cuts the file to nothing
    // before the new content is written; its identity stays.
    if (error == 0 && !::SetEndOfFile(handle)) error = LastError();
    // done advances by each part, written at its own offset; a failure or a zero-length write sets
    // error and ends the loop.
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        OVERLAPPED place = At(static_cast<std::int64_t>(done));
        DWORD put = 0;
        const auto want = static_cast<DWORD>(std::min(bytes.size() - done, kMaxChunk));
        if (!::WriteFile(handle, bytes.data() + done, want, &put, &place)) {
            error = LastError();
        } else if (put == 0) {
            error = EIO;
        }
        done += put;
    }
    if (error == 0 && !::FlushFileBuffers(handle)) error = LastError();
    // The handle is closed in every case; its error counts only when nothing failed before.
    if (!::CloseHandle(handle) && error == 0) error = LastError();
    return error;
}

int ReplaceFile(const std::string& from, const std::string& to) {
    const CallDone done;
    return ::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
}

int RenameNew(const std::string& from, const std::string& to) {
    const CallDone done;
    // Without MOVEFILE_REPLACE_EXISTING an existing target fails with ERROR_ALREADY_EXISTS, which
    // ErrorNumber makes EEXIST.
    return ::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
}

int RemoveFile(const std::string& path) {
    const CallDone done;
    const std::wstring wide = WidePath(path);
    // A directory link is removed as a folder; what it points to stays.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        // Either not-found code counts as already removed, so removing twice is no error.
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? 0 : ErrorNumber(code);
    }
    const bool folderLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool removed =
        folderLink ? ::RemoveDirectoryW(wide.c_str()) : ::DeleteFileW(wide.c_str());
    return removed ? 0 : LastError();
}

int SyncFolder(const std::string&) {
    const CallDone done;
    // NTFS keeps a folder's entries in its journal, and the renames the program relies on are
    // written through (MOVEFILE_WRITE_THROUGH); Windows has no call to flush a folder.
    return 0;
}

bool MayWrite(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    // A missing file counts as not writable.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool MayRead(const std::string& path) {
    // Opening for reading is the test; sharing everything keeps the test from getting in the way
    // of another program's openings, and a link is followed.
    HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
}

std::optional<std::uint32_t> PermissionsOf(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444u : kNewFilePermissions;
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}

std::string ProgramFile(const char*) {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        const DWORD got =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        // GetModuleFileNameW returns the buffer's size when the name was cut short, so only a
        // smaller count means it fit; otherwise the buffer doubles, 260 to 520 and on.
        if (got < name.size()) {
            name.resize(got);
            return Utf8Of(std::filesystem::path(name));
        }
        name.resize(name.size() * 2);
    }
}

std::vector<std::string> ProgramArguments(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    // argc and argv are not used: the wide command line is split again and entry 0, the program,
    // skipped; a failing split gives no arguments.
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return args;
    for (int i = 1; i < count; ++i) args.push_back(Narrow(wide[i]));
    ::LocalFree(wide);
    return args;
}

std::string_view LineEnd() {
    return "\r\n";
}

bool IsWindows() {
    return true;
}

std::string Environment(const char* name) {
    // Each byte of the name is widened on its own, which converts ASCII names only.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
    return value == nullptr ? std::string() : Narrow(value);
}

std::vector<std::string> DriveRoots() {
    std::vector<std::string> roots;
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        // Bit n of the mask is drive letter A plus n: bit 2 set gives C:\.
        if ((drives & (1u << letter)) == 0) continue;
        const std::wstring root = {static_cast<wchar_t>(L'A' + letter), L':', L'\\'};
        // Network shares and disc drives would make a search wait on the network or a spinning
        // disc; games are installed on the computer's own disks.
        if (::GetDriveTypeW(root.c_str()) == DRIVE_FIXED) roots.push_back(Narrow(root));
    }
    return roots;
}

std::string UserSettingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // An unset or empty APPDATA gives an empty string, no folder.
    if (appData == nullptr || *appData == L'\0') return {};
    return Narrow(appData) + "\\Vorlan";
}

bool MayCreateIn(const std::string& folder) {
    // Asking for the rights is not enough: Windows may grant a write and then redirect it into the
    // VirtualStore. A file made and removed again tells for certain.
    const std::string probe = (folder.empty() ? std::string(".") : folder) + "\\.vorlan-probe-" +
                              std::to_string(::GetCurrentProcessId());
    int error = 0;
    File file = File::CreateNew(probe, kNewFilePermissions, error);
    if (error != 0) return false;
    // The file is closed first, as it was opened with no delete sharing.
    file.Close();
    RemoveFile(probe);
    return true;
}

}  // namespace vorlan::sys
