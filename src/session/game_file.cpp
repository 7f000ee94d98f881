/*
 * Wraps one C file, opened without creating or truncating it, so callers can read and patch bytes
 * at absolute offsets; it also looks up a file name in a folder without regard to letter case.
 * Open measures the file's length once. ReadBytes and WriteBytes check every request against that
 * length with Covers before seeking, and all the little-endian helpers go through those two. Each
 * call seeks first, so no call depends on where an earlier one left the file position.
 */
#include "session/game_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace vorlan {

// Only Open can build a GameFile, because the constructor needs the private OpenToken. So every
// instance holds an open file and a measured length.
std::unique_ptr<GameFile> GameFile::Open(const std::string& path, Mode mode) {
    std::error_code error;
    // fopen happily opens a folder for reading on some systems; a game file is a regular file.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::unique_ptr<std::FILE, Closer> file(
        std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "rb+"));
    if (!file) return nullptr;
    // The length comes from seeking to the end. The file position is left there, which does no
    // harm because every read and write seeks to its own offset.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
    const long length = std::ftell(file.get());
    if (length < 0) return nullptr;
    return std::make_unique<GameFile>(OpenToken{}, std::move(file), length, mode);
}

// Bounds are checked before any I/O. With a length of 10, reading 4 bytes at offset 8 fails
// because 8 > 10 - 4. A short fread also counts as failure.
bool GameFile::ReadBytes(std::int64_t offset, std::span<std::uint8_t> bytes) {
    const auto count = static_cast<std::int64_t>(bytes.size());
    if (!Covers(offset, count)) return false;
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
}

bool GameFile::WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const auto count = static_cast<std::int64_t>(bytes.size());
    if (mode_ != Mode::Patch || !Covers(offset, count)) return false;
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) return false;
    // Flushing makes the bytes reach the file before success is reported; a failed flush fails the
    // write.
    return std::fflush(file_.get()) == 0;
}

namespace {

template <class T>
std::optional<T> ReadLittle(GameFile& file, std::int64_t offset) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    if (!file.ReadBytes(offset, bytes)) return std::nullopt;
    T value = 0;
    // Byte i lands at bit 8*i, so the bytes 0x34, 0x12 read as 0x1234. A failed read gives
    // nullopt, never a partial value.
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T(bytes[i]) << (8 * i));
    return value;
}

template <class T>
bool WriteLittle(GameFile& file, std::int64_t offset, T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return file.WriteBytes(offset, bytes);
}

}  // namespace

std::optional<std::uint8_t> GameFile::Read8(std::int64_t offset) {
    return ReadLittle<std::uint8_t>(*this, offset);
}
std::optional<std::uint16_t> GameFile::Read16(std::int64_t offset) {
    return ReadLittle<std::uint16_t>(*this, offset);
}
std::optional<std::uint32_t> GameFile::Read32(std::int64_t offset) {
    return ReadLittle<std::uint32_t>(*this, offset);
}
bool GameFile::Write8(std::int64_t offset, std::uint8_t value) {
    return WriteLittle(*this, offset, value);
}
bool GameFile::Write16(std::int64_t offset, std::uint16_t value) {
    return WriteLittle(*this, offset, value);
}
bool GameFile::Write32(std::int64_t offset, std::uint32_t value) {
    return WriteLittle(*this, offset, value);
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The four-iterator std::equal fails when the lengths differ. The cast to unsigned char keeps
    // bytes above 127 valid for toupper.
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
    const std::filesystem::path where =
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::filesystem::directory_iterator entries(where, error);
    if (error) return given;
    for (const auto& entry : entries) {
        const std::string found = entry.path().filename().string();
        // The entry's own spelling is returned, joined to folder as it was passed, so an empty
        // folder yields the bare found name.
        if (SameIgnoringCase(found, name)) return folder + found;
    }
    return given;
}

}  // namespace vorlan
