#include "bases/base_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr std::size_t kLayoutOffset = 15;
constexpr std::size_t kBuildDaysOffset = 51;
constexpr std::size_t kStaffOffset = 87;
constexpr std::size_t kStoresOffset = 89;

// ResTable numbers of the base-file messages.
constexpr int kSavedText = 27;
constexpr int kLoadedText = 28;
constexpr int kQuestionTitle = 32;
constexpr int kWrongSizeQuestion = 35;
constexpr const char* kWrongSizeDefault =
    "Die Datei %s ist keine St\xfctzpunktdatei (271 Bytes). Trotzdem laden?";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fclose(file.release()) == 0 && written;
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[512];
    // A base file is small; reading one byte past its size is enough to tell a longer file.
    while (bytes.size() <= kBaseFileSize) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

// Paths are UTF-8 while the messages are Windows-1252, so a folder such as "Stützpunkte" must be
// converted before it goes into one.
std::string PathText(const std::string& path) {
    return Utf8ToWindows1252(path);
}

}  // namespace

std::vector<std::uint8_t> EncodeBaseFile(const TBasisTeil& base) {
    std::vector<std::uint8_t> bytes(kBaseFileSize, 0);
    std::copy_n(base.name.begin(), std::min(base.name.size(), kBaseNameLength), bytes.begin());
    for (int cell = 0; cell < kBaseCells; ++cell) {
        bytes[kLayoutOffset + cell] = static_cast<std::uint8_t>(base.layout[cell]);
        bytes[kBuildDaysOffset + cell] = base.buildDays[cell];
    }
    bytes[kStaffOffset] = base.staff1;
    bytes[kStaffOffset + 1] = base.staff2;
    for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
        const auto value = static_cast<std::uint16_t>(base.stores[entry]);
        bytes[kStoresOffset + 2 * entry] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[kStoresOffset + 2 * entry + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return bytes;
}

void DecodeBaseFile(std::span<const std::uint8_t> bytes, const BaseFileChoice& choice,
                    TBasisTeil& base) {
    // The base as it stands, overlaid with the file as far as the file reaches: so a short file
    // changes exactly the bytes it holds.
    std::vector<std::uint8_t> image = EncodeBaseFile(base);
    const std::size_t reach = std::min(bytes.size(), kBaseFileSize);
    std::copy_n(bytes.begin(), reach, image.begin());

    if (choice.name) {
        const auto field = bytes.first(std::min(reach, kBaseNameLength));
        base.name.assign(field.begin(), std::find(field.begin(), field.end(), std::uint8_t{0}));
    }
    if (choice.layout) {
        for (int cell = 0; cell < kBaseCells; ++cell) {
            base.layout[cell] = static_cast<std::int8_t>(image[kLayoutOffset + cell]);
            base.buildDays[cell] = image[kBuildDaysOffset + cell];
        }
    }
    if (choice.stores) {
        base.staff1 = image[kStaffOffset];
        base.staff2 = image[kStaffOffset + 1];
        for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
            const std::size_t at = kStoresOffset + 2 * entry;
            base.stores[entry] = static_cast<std::int16_t>(image[at] | (image[at + 1] << 8));
        }
    }
}

bool SaveBaseToFile(const TBasisTeil& base, const std::string& path, const BaseFileTexts& texts) {
    if (!WriteWhole(path, EncodeBaseFile(base))) {
        texts.dialogs.Message(GetTextFmt(texts.errors, 2, PathText(path)));
        return false;
    }
    texts.dialogs.Message(GetTextFmt(texts.res, kSavedText));
    return true;
}

void ReportBaseLoaded(const BaseFileTexts& texts) {
    texts.dialogs.Message(GetTextFmt(texts.res, kLoadedText));
}

bool LoadBaseFromFile(TBasisTeil& base, const std::string& path, const BaseFileChoice& choice,
                      const BaseFileTexts& texts) {
    const auto bytes = ReadWhole(path);
    if (!bytes) {
        texts.dialogs.Message(GetTextFmt(texts.errors, 1, PathText(path)));
        return false;
    }
    if (bytes->size() != kBaseFileSize) {
        const std::string question = FormatText(
            GetTextOr(texts.res, kWrongSizeQuestion, kWrongSizeDefault), {PathText(path)});
        const auto answer = texts.dialogs.Box(question, GetTextFmt(texts.res, kQuestionTitle),
                                              Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
        if (answer != Dialogs::Answer::Yes) return false;
    }
    DecodeBaseFile(*bytes, choice, base);
    return true;
}

}  // namespace vorlan
