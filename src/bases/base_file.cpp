#include "bases/base_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>

#include "bases/base_dat_layout.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

using F = BaseField;
using W = Width;

// The editor's own base file: the name in bytes 0..14, zero padded, then every edited field.
constexpr std::array kBaseFileRuns{
    BaseRun{F::Layout, 15, W::I8, kBaseCells},
    BaseRun{F::BuildDays, 51, W::U8, kBaseCells},
    BaseRun{F::Staff1, 87, W::U8},
    BaseRun{F::Staff2, 88, W::U8},
    BaseRun{F::Stores, 89, W::I16, kBaseStoresEntries},
};

// The runs "Laden" takes over for a choice.
std::vector<BaseRun> ChosenRuns(const BaseFileChoice& choice) {
    std::vector<BaseRun> runs;
    for (const BaseRun& run : kBaseFileRuns) {
        const bool layout = run.field == F::Layout || run.field == F::BuildDays;
        if (layout ? choice.layout : choice.stores) runs.push_back(run);
    }
    return runs;
}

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
    EncodeName(BaseNameToGame(base.name), std::span(bytes).first(kBaseNameLength), kBaseNameLength);
    EncodeRuns(std::span(bytes), kBaseFileRuns, BaseMembers(base));
    return bytes;
}

void DecodeBaseFile(std::span<const std::uint8_t> bytes, const BaseFileChoice& choice,
                    TBasisTeil& base) {
    // The base as it stands, overlaid with the file as far as the file reaches: so a short file
    // changes exactly the bytes it holds, the name's too.
    std::vector<std::uint8_t> image = EncodeBaseFile(base);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kBaseFileSize), image.begin());
    if (choice.name) {
        base.name = BaseNameFromGame(DecodeName(std::span(image).first(kBaseNameLength)));
    }
    DecodeRuns(std::span<const std::uint8_t>(image), ChosenRuns(choice), BaseMembers(base));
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
