#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vorlan {

// One open game file. Reads and writes are little-endian at an offset and stay inside the file:
// a read past the end fails and reads nothing, a write past the end fails and writes nothing, so
// a game file never grows. Opening never creates or truncates ("rb" reads, "rb+" patches).
class GameFile {
  public:
    enum class Mode { Read, Patch };

    // nullptr when the file cannot be opened in that mode (missing, a folder, not writable).
    static std::unique_ptr<GameFile> Open(const std::string& path, Mode mode);

    std::int64_t Length() const { return length_; }
    bool Covers(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= length_ - count;
    }

    bool ReadBytes(std::int64_t offset, std::span<std::uint8_t> bytes);
    std::optional<std::uint8_t> Read8(std::int64_t offset);
    std::optional<std::uint16_t> Read16(std::int64_t offset);
    std::optional<std::uint32_t> Read32(std::int64_t offset);

    bool WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes);
    bool Write8(std::int64_t offset, std::uint8_t value);
    bool Write16(std::int64_t offset, std::uint16_t value);
    bool Write32(std::int64_t offset, std::uint32_t value);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    struct OpenToken {};

  public:
    GameFile(OpenToken, std::unique_ptr<std::FILE, Closer> file, std::int64_t length, Mode mode)
        : file_(std::move(file)), length_(length), mode_(mode) {}

  private:
    std::unique_ptr<std::FILE, Closer> file_;
    std::int64_t length_ = 0;
    Mode mode_ = Mode::Read;
};

// The entry of the folder whose name equals `name` in any letter case: the exact name when it
// exists, else the first match, else `folder + name` as given. Folder ends in a separator or is
// empty (the working folder).
std::string FindInFolder(const std::string& folder, const std::string& name);

}  // namespace vorlan
