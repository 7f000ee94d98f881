#include "bases/base_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "bases/base_dat_layout.h"
#include "platform/file_system.h"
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

// A base file the player names is written whole: replaced where it exists, as any program saves.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return sys::OverwriteFile(path, bytes) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // A base file is small; a longer one is read up to one byte past its size, enough to tell.
    int error = 0;
    const sys::File file = sys::File::Open(path, sys::File::Mode::Read, error);
    if (error != 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(
        std::min<std::int64_t>(file.Size(), static_cast<std::int64_t>(kBaseFileSize) + 1)));
    if (file.ReadAt(0, bytes) != 0) return std::nullopt;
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
