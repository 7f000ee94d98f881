#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/little_endian.h"
#include "platform/file_system.h"

namespace vorlan {

// The bytes of one game file in memory. Reads and writes are little-endian at an offset and stay
// inside the image: a read past the end gives nothing, a write past the end writes nothing, so an
// image never grows and neither does the file it goes back to.
class FileImage {
  public:
    FileImage() = default;
    explicit FileImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Length() const { return static_cast<std::int64_t>(bytes_.size()); }
    bool Covers(std::int64_t offset, std::int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= Length() - count;
    }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    std::span<std::uint8_t> Bytes() { return bytes_; }
    // `count` bytes from `offset`, or an empty span when the image does not hold all of them.
    std::span<const std::uint8_t> Slice(std::int64_t offset, std::int64_t count) const;
    std::span<std::uint8_t> Slice(std::int64_t offset, std::int64_t count);

    std::optional<std::uint8_t> Read8(std::int64_t offset) const {
        return ReadLittle<std::uint8_t>(bytes_, offset);
    }
    std::optional<std::uint16_t> Read16(std::int64_t offset) const {
        return ReadLittle<std::uint16_t>(bytes_, offset);
    }
    std::optional<std::uint32_t> Read32(std::int64_t offset) const {
        return ReadLittle<std::uint32_t>(bytes_, offset);
    }
    bool Write8(std::int64_t offset, std::uint8_t value) {
        return WriteLittle(std::span(bytes_), offset, value);
    }
    bool Write16(std::int64_t offset, std::uint16_t value) {
        return WriteLittle(std::span(bytes_), offset, value);
    }
    bool Write32(std::int64_t offset, std::uint32_t value) {
        return WriteLittle(std::span(bytes_), offset, value);
    }
    bool WriteBytes(std::int64_t offset, std::span<const std::uint8_t> bytes);

    bool operator==(const FileImage&) const = default;

  private:
    std::vector<std::uint8_t> bytes_;
};

// One open game file. Opening never creates or truncates ("rb" reads, "rb+" patches); a file is
// read whole and patched in place, never past its end. A symbolic link is never opened for
// patching: a save must not write through it into a file outside the slot.
class GameFile {
  public:
    enum class Mode { Read, Patch };

    // nullptr when the file cannot be opened in that mode (missing, a folder, not writable, held
    // by another program); the system's error number goes to `error` when given.
    static std::unique_ptr<GameFile> Open(const std::string& path, Mode mode, int* error = nullptr);

    std::int64_t Length() const { return file_.Size(); }
    // Whether the file's permissions let anyone write it, as they were at the opening.
    bool HasWriteBits() const { return file_.HasWriteBits(); }
    // Whether another name links to the same file: a write would change the file under that name
    // too (a hard-link snapshot of the slot, say).
    bool HasOtherNames() const { return file_.HasOtherNames(); }
    // Which file it is: one the game deleted and wrote anew under the name is another.
    sys::FileId Id() const { return file_.Id(); }
    // The whole file; nothing when reading fails.
    std::optional<FileImage> ReadAll();
    // Writes, in place, every byte where `patched` differs from `present` (both images of this
    // file), as few runs as that takes. Nothing is written when they are equal.
    bool WriteChanges(const FileImage& present, const FileImage& patched);
    // Makes what was written durable (fsync): a save is reported only once this succeeded.
    bool Sync();

  private:
    struct OpenToken {};

  public:
    GameFile(OpenToken, sys::File file, Mode mode) : file_(std::move(file)), mode_(mode) {}

  private:
    sys::File file_;
    Mode mode_ = Mode::Read;
};

// A byte range [begin, end) of a file.
struct ByteRange {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    bool operator==(const ByteRange&) const = default;
};
// The runs of bytes where two images of the same length differ.
std::vector<ByteRange> ChangedRanges(const FileImage& before, const FileImage& after);

// Where the fields of a game file lie: `fields`, relative to a record's start, in every record of
// `recordSize` bytes from the file's start; a file without records (recordSize 0) is one record.
struct FileFields {
    std::int64_t recordSize = 0;
    std::vector<ByteRange> fields;
};
// The ranges, each widened to the whole of every field it touches, within the first `length`
// bytes: what a value changed in part is changed in whole.
std::vector<ByteRange> WidenToFields(std::span<const ByteRange> ranges, const FileFields& layout,
                                     std::int64_t length);

// The entry of the folder whose name equals `name` in any letter case (Windows and a DOS copy
// on a Linux disk alike): the exact name when it exists, else the first match, else
// `folder + name` as given. Folder ends in a separator or is
// empty (the working folder).
std::string FindInFolder(const std::string& folder, const std::string& name);
// FindInFolder for several names, with one look at the folder.
std::vector<std::string> FindEachInFolder(const std::string& folder,
                                          const std::vector<std::string>& names);

}  // namespace vorlan
