#include "format/game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace vorlan {

std::span<const std::uint8_t> FileImage::Slice(std::int64_t offset, std::int64_t count) const {
    if (!Covers(offset, count)) return {};
    return std::span(bytes_).subspan(static_cast<std::size_t>(offset),
                                     static_cast<std::size_t>(count));
}

std::span<std::uint8_t> FileImage::Slice(std::int64_t offset, std::int64_t count) {
    if (!Covers(offset, count)) return {};
    return std::span(bytes_).subspan(static_cast<std::size_t>(offset),
                                     static_cast<std::size_t>(count));
}

bool FileImage::WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const auto target = Slice(offset, static_cast<std::int64_t>(bytes.size()));
    if (target.size() != bytes.size()) return false;
    std::copy(bytes.begin(), bytes.end(), target.begin());
    return true;
}

GameFile::Descriptor::~Descriptor() {
    ::close(fd_);
}

std::unique_ptr<GameFile> GameFile::Open(const std::string& path, Mode mode) {
    const int fd =
        ::open(path.c_str(), (mode == Mode::Read ? O_RDONLY : O_RDWR | O_NOFOLLOW) | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto file = std::make_unique<GameFile>(OpenToken{}, fd, 0, mode);
    // A folder opens for reading too; a game file is a regular file.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    file->length_ = static_cast<std::int64_t>(status.st_size);
    file->writeBits_ = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return file;
}

std::optional<FileImage> GameFile::ReadAll() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length_));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part =
            ::pread(file_.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) continue;
        // A file that became shorter since it was opened is not read as a whole.
        if (part <= 0) return std::nullopt;
        got += static_cast<std::size_t>(part);
    }
    return FileImage(std::move(bytes));
}

bool GameFile::WriteChanges(const FileImage& present, const FileImage& patched) {
    if (present.Length() != length_ || patched.Length() != length_) return false;
    const auto ranges = ChangedRanges(present, patched);
    if (ranges.empty()) return true;
    if (mode_ != Mode::Patch) return false;
    for (const ByteRange& range : ranges) {
        auto bytes = patched.Slice(range.begin, range.end - range.begin);
        auto offset = static_cast<off_t>(range.begin);
        while (!bytes.empty()) {
            const ssize_t part = ::pwrite(file_.get(), bytes.data(), bytes.size(), offset);
            if (part < 0 && errno == EINTR) continue;
            if (part <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(part));
            offset += static_cast<off_t>(part);
        }
    }
    return true;
}

bool GameFile::Sync() {
    if (mode_ != Mode::Patch) return true;
    int result = 0;
    do {
        result = ::fsync(file_.get());
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

std::vector<ByteRange> ChangedRanges(const FileImage& before, const FileImage& after) {
    std::vector<ByteRange> ranges;
    // Most images of a save are unchanged; comparing them whole is far quicker than by byte.
    if (before == after) return ranges;
    const auto a = before.Bytes();
    const auto b = after.Bytes();
    const std::size_t size = std::min(a.size(), b.size());
    auto left = a.begin();
    auto right = b.begin();
    const auto end = a.begin() + static_cast<std::ptrdiff_t>(size);
    while (true) {
        std::tie(left, right) = std::mismatch(left, end, right);
        if (left == end) break;
        const auto begin = left;
        while (left != end && *left != *right) {
            ++left;
            ++right;
        }
        ranges.push_back({begin - a.begin(), left - a.begin()});
    }
    return ranges;
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string FindInFolder(const std::string& folder, const std::string& name) {
    const std::string given = folder + name;
    std::error_code error;
    if (std::filesystem::exists(given, error)) return given;
    return FindEachInFolder(folder, std::vector<std::string>{name}).front();
}

std::vector<std::string> FindEachInFolder(const std::string& folder,
                                          const std::vector<std::string>& names) {
    std::vector<std::string> found(names.size());
    std::vector<bool> exact(names.size(), false);
    std::error_code error;
    const std::filesystem::path where =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    // One look at the folder for all names: a slot's sixteen files are found at every load and
    // save.
    for (std::filesystem::directory_iterator entries(where, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string entry = entries->path().filename().string();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (exact[i] || !SameIgnoringCase(entry, names[i])) continue;
            exact[i] = entry == names[i];
            if (exact[i] || found[i].empty()) found[i] = folder + entry;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (found[i].empty()) found[i] = folder + names[i];
    }
    return found;
}

}  // namespace vorlan
