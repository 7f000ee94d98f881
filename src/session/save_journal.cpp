#include "session/save_journal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "session/session.h"
#include "session/slot_images.h"
#include "util/paths.h"

namespace vorlan {

namespace {

constexpr std::string_view kHeader = "Vorlan save 1\n";
constexpr std::string_view kTrailer = "end ";
constexpr const char* kStagedSuffix = ".neu";
// The sixteen files of the larger game twice over, with room to spare.
constexpr std::uint64_t kMaxJournalBytes = 1 << 20;

// FNV-1a, over the journal and over each file before the save: a damaged journal is told apart
// from a whole one, and a file put back is known to be the file the save found.
std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return text;
}

std::string_view AsText(const FileImage& image) {
    const auto bytes = image.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A run of bytes a save changed: where, and the bytes before and after.
struct JournalRange {
    std::int64_t offset = 0;
    std::string before;
    std::string after;
};

// A file as the journal keeps it: only the runs the save changes, and a checksum of the whole
// file before, by which the rest of the file is known to be untouched.
struct JournalEntry {
    std::string name;
    std::int64_t size = 0;
    std::uint64_t checksum = 0;
    std::vector<JournalRange> ranges;
};

// Reads a line of exactly `count` decimal numbers separated by blanks; false when malformed.
bool ReadNumbers(std::string_view& rest, std::vector<std::uint64_t>& numbers, std::size_t count) {
    const std::size_t line = rest.find('\n');
    if (line == std::string_view::npos) return false;
    std::string_view fields = rest.substr(0, line);
    rest.remove_prefix(line + 1);
    while (!fields.empty() && numbers.size() < count) {
        const std::size_t space = fields.find(' ');
        const std::string_view digits = fields.substr(0, space);
        std::uint64_t number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // A planted journal may hold anything: a number that is not one, or too large, is refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return false;
        numbers.push_back(number);
        fields = space == std::string_view::npos ? std::string_view() : fields.substr(space + 1);
    }
    return numbers.size() == count && fields.empty();
}

// The files of a whole journal; nothing for a journal cut short or not written by this program.
std::optional<std::vector<JournalEntry>> Parse(std::string_view text) {
    const std::size_t trailer = text.rfind(kTrailer);
    if (!text.starts_with(kHeader) || trailer == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(0, trailer);
    if (text.substr(trailer + kTrailer.size()) != Hex(Checksum(body)) + "\n") return std::nullopt;
    std::vector<JournalEntry> files;
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        JournalEntry entry;
        entry.name = std::string(rest.substr(0, space));
        rest.remove_prefix(space + 1);
        std::vector<std::uint64_t> head;
        if (!IsGameFileName(entry.name) || !ReadNumbers(rest, head, 3)) return std::nullopt;
        entry.size = static_cast<std::int64_t>(head[0]);
        entry.checksum = head[1];
        for (std::uint64_t n = 0; n < head[2]; ++n) {
            std::vector<std::uint64_t> range;
            if (!ReadNumbers(rest, range, 2) || rest.size() / 2 < range[1] || range[0] > head[0] ||
                range[1] > head[0] - range[0])
                return std::nullopt;
            entry.ranges.push_back({static_cast<std::int64_t>(range[0]),
                                    std::string(rest.substr(0, range[1])),
                                    std::string(rest.substr(range[1], range[1]))});
            rest.remove_prefix(2 * range[1]);
        }
        files.push_back(std::move(entry));
    }
    return files;
}

// The file as it was before the save, when it holds in every run either the bytes of before or
// those of after and, put back, is the file whose checksum the journal keeps; else nothing.
std::optional<FileImage> PutBack(const FileImage& now, const JournalEntry& entry) {
    if (now.Length() != entry.size) return std::nullopt;
    FileImage before = now;
    for (const JournalRange& range : entry.ranges) {
        const auto present = now.Slice(range.offset, static_cast<std::int64_t>(range.after.size()));
        for (std::size_t i = 0; i < present.size(); ++i) {
            const auto byte = static_cast<char>(present[i]);
            if (byte != range.before[i] && byte != range.after[i]) return std::nullopt;
        }
        before.WriteBytes(range.offset,
                          std::span(reinterpret_cast<const std::uint8_t*>(range.before.data()),
                                    range.before.size()));
    }
    if (Checksum(AsText(before)) != entry.checksum) return std::nullopt;
    return before;
}

}  // namespace

int WriteSaveJournal(const std::string& slotFolder, const std::vector<JournalFile>& files) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    std::string text(kHeader);
    for (const JournalFile& file : files) {
        const std::vector<ByteRange> ranges = ChangedRanges(file.before, file.after);
        text += file.name + " " + std::to_string(file.before.Length()) + " " +
                std::to_string(Checksum(AsText(file.before))) + " " +
                std::to_string(ranges.size()) + "\n";
        for (const ByteRange& range : ranges) {
            const std::int64_t length = range.end - range.begin;
            text += std::to_string(range.begin) + " " + std::to_string(length) + "\n";
            for (const FileImage* image : {&file.before, &file.after}) {
                const auto bytes = image->Slice(range.begin, length);
                text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
        }
    }
    text += std::string(kTrailer) + Hex(Checksum(text)) + "\n";
    // Written beside and renamed, so that the journal's name only ever holds a whole journal.
    const std::string staged = folder + kSaveJournal + kStagedSuffix;
    if (const int error = sys::RemoveFile(staged)) return error;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (const int error = sys::WriteNewFile(staged, bytes)) {
        sys::RemoveFile(staged);
        return error;
    }
    if (const int error = sys::ReplaceFile(staged, folder + kSaveJournal)) {
        sys::RemoveFile(staged);
        return error;
    }
    return sys::SyncFolder(folder);
}

void RemoveSaveJournal(const std::string& slotFolder) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    if (sys::RemoveFile(folder + kSaveJournal) == 0) sys::SyncFolder(folder);
}

bool HasSaveJournal(const std::string& slotFolder) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    return sys::TypeOf(folder + kSaveJournal) != sys::EntryType::Missing ||
           sys::TypeOf(folder + kSaveJournal + kStagedSuffix) != sys::EntryType::Missing;
}

JournalOutcome RollBackInterruptedSave(const std::string& slotFolder) {
    const std::string folder = WithTrailingSeparator(slotFolder);
    // A journal still being put together never reached its name: no byte of its save was written.
    if (sys::TypeOf(folder + kSaveJournal + kStagedSuffix) == sys::EntryType::Regular) {
        sys::RemoveFile(folder + kSaveJournal + kStagedSuffix);
    }
    std::vector<std::uint8_t> bytes;
    const int read = sys::ReadWholeFile(folder + kSaveJournal, kMaxJournalBytes, false, bytes);
    if (read == ENOENT) return JournalOutcome::None;
    if (read != 0) return JournalOutcome::Conflict;
    const auto files = Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!files) return JournalOutcome::Conflict;

    // Every file is checked before any is touched: a slot is put back whole or not at all.
    std::vector<std::unique_ptr<GameFile>> open;
    std::vector<FileImage> present;
    std::vector<FileImage> before;
    for (const JournalEntry& entry : *files) {
        auto game = GameFile::Open(FindInFolder(folder, entry.name), GameFile::Mode::Patch);
        std::optional<FileImage> image = game ? game->ReadAll() : std::nullopt;
        std::optional<FileImage> old = image ? PutBack(*image, entry) : std::nullopt;
        if (!old) return JournalOutcome::Conflict;
        open.push_back(std::move(game));
        present.push_back(std::move(*image));
        before.push_back(std::move(*old));
    }
    for (std::size_t i = 0; i < files->size(); ++i) {
        if (!open[i]->WriteChanges(present[i], before[i]) || !open[i]->Sync()) {
            return JournalOutcome::Conflict;
        }
    }
    RemoveSaveJournal(folder);
    return JournalOutcome::RolledBack;
}

}  // namespace vorlan
