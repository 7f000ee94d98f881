/*
 * Reads whole game files into memory images, finds the runs of bytes where two images differ, and
 * writes only those runs back in place. GameFile::Open wraps a sys::File, and ReadAll turns it
 * into a FileImage. WriteChanges compares the present image with the patched one through
 * ChangedRanges and writes each run from the patched image, after which Sync makes it durable.
 * WidenToFields grows change runs to whole fields of a record layout, and FindEachInFolder
 * resolves names in any letter case with one folder listing.
 */
#include "format/game_file.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <tuple>

namespace vorlan {

// Covers rejects negative values and any range past the end, so a bad request gives an empty span
// instead of reaching outside the vector; a zero count at offset Length() is covered.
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
    // A shorter target means the image does not hold every byte, so nothing is copied and no
    // partial write happens; an empty `bytes` writes nothing and returns true.
    if (target.size() != bytes.size()) return false;
    std::copy(bytes.begin(), bytes.end(), target.begin());
    return true;
}

std::unique_ptr<GameFile> GameFile::Open(const std::string& path, Mode mode, int* error) {
    int why = 0;
    sys::File file = sys::File::Open(
        path, mode == Mode::Read ? sys::File::Mode::Read : sys::File::Mode::Patch, why);
    // The error number is stored even on success, where it is 0.
    if (error != nullptr) *error = why;
    if (why != 0) return nullptr;
    return std::make_unique<GameFile>(OpenToken{}, std::move(file), mode);
}

std::optional<FileImage> GameFile::ReadAll() {
    // The buffer is sized from the file's reported size; a nonzero ReadAt result counts as
    // failure.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file_.Size()));
    if (file_.ReadAt(0, bytes) != 0) return std::nullopt;
    return FileImage(std::move(bytes));
}

bool GameFile::WriteChanges(const FileImage& present, const FileImage& patched) {
    // A file whose length differs from either image is refused before anything is written.
    if (present.Length() != Length() || patched.Length() != Length()) return false;
    const auto ranges = ChangedRanges(present, patched);
    // This test comes before the mode test, so a read-only file with no edits still reports
    // success.
    if (ranges.empty()) return true;
    if (mode_ != Mode::Patch) return false;
    for (const ByteRange& range : ranges) {
        // A failing run returns false, and the runs written before it stay written.
        if (file_.WriteAt(range.begin, patched.Slice(range.begin, range.end - range.begin)) != 0)
            return false;
    }
    return true;
}

bool GameFile::Sync() {
    // A file opened for reading wrote nothing, so there is nothing to flush.
    if (mode_ != Mode::Patch) return true;
    return file_.Sync() == 0;
}

std::vector<ByteRange> ChangedRanges(const FileImage& before, const FileImage& after) {
    std::vector<ByteRange> ranges;
    // Most images of a save are unchanged; comparing them whole is far quicker than by byte.
    if (before == after) return ranges;
    const auto a = before.Bytes();
    const auto b = after.Bytes();
    // Bytes beyond the shorter image are never compared.
    const std::size_t size = std::min(a.size(), b.size());
    auto left = a.begin();
    auto right = b.begin();
    const auto end = a.begin() + static_cast<std::ptrdiff_t>(size);
    while (true) {
        // mismatch finds the next differing byte, and the inner loop ends the run at the first
        // equal byte again; for example, a=[1,2,3,4] and b=[1,9,9,4] give the single range {1,3}.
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

std::vector<ByteRange> WidenToFields(std::span<const ByteRange> ranges, const FileFields& layout,
                                     std::int64_t length) {
    // With recordSize 0 every range lies in record 0, so fields are measured from the file's
    // start.
    const std::int64_t size =
        layout.recordSize > 0 ? layout.recordSize : std::numeric_limits<std::int64_t>::max();
    std::vector<ByteRange> widened;
    for (const ByteRange& range : ranges) {
        ByteRange whole = range;
        // For example, with recordSize 10, a field {2,4} and a range {13,14}, only record 1 is
        // visited; the field at {12,14} overlaps, so the range becomes {12,14}.
        for (std::int64_t record = range.begin / size; record * size < range.end; ++record) {
            for (const ByteRange& field : layout.fields) {
                const ByteRange at = {record * size + field.begin, record * size + field.end};
                if (at.begin >= range.end || at.end <= range.begin) continue;
                whole.begin = std::min(whole.begin, at.begin);
                whole.end = std::max(whole.end, at.end);
            }
        }
        // The result has one range per input range, clamped to [0, length] and not merged.
        widened.push_back({std::max<std::int64_t>(whole.begin, 0), std::min(whole.end, length)});
    }
    return widened;
}

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Giving both ends makes strings of different lengths unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string FindInFolder(const std::string& folder, const std::string& name) {
    const std::string given = folder + name;
    // An exact name that exists is returned without listing the folder.
    if (sys::TypeOf(given) != sys::EntryType::Missing) return given;
    return FindEachInFolder(folder, std::vector<std::string>{name}).front();
}

std::vector<std::string> FindEachInFolder(const std::string& folder,
                                          const std::vector<std::string>& names) {
    std::vector<std::string> found(names.size());
    std::vector<bool> exact(names.size(), false);
    // One look at the folder for all names: a slot's sixteen files are found at every load and
    // save.
    std::vector<sys::FolderEntry> entries;
    sys::ListFolder(folder, entries);
    for (const sys::FolderEntry& entry : entries) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (exact[i] || !SameIgnoringCase(entry.name, names[i])) continue;
            // An exact match ends the search for that name; a match differing in case is kept only
            // if none was found earlier, and an exact one replaces it.
            exact[i] = entry.name == names[i];
            if (exact[i] || found[i].empty()) found[i] = folder + entry.name;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // When no entry matches, the path as given is returned even though no such entry exists.
        if (found[i].empty()) found[i] = folder + names[i];
    }
    return found;
}

}  // namespace vorlan
