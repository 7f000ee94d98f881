#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlan {

class Dialogs;

// One entry of a text table; number is its position, given when it was appended.
struct TTextTeil {
    std::string text;
    std::int32_t number = 0;
};

// A numbered text table with the prefix that marks a missing entry on screen.
class TText {
  public:
    explicit TText(std::string prefix = {}) : prefix(std::move(prefix)) {}

    std::int16_t count() const { return static_cast<std::int16_t>(entries.size()); }

    std::string prefix;
    std::vector<TTextTeil> entries;
};

// A table's count is 16-bit, so it holds at most this many entries.
inline constexpr std::size_t kMaxTextEntries = 32767;
// A value longer than this is cut.
inline constexpr std::size_t kMaxTextLength = 200;
// A language-file line longer than this goes on as the next line.
inline constexpr std::size_t kMaxLanguageLine = 510;

// Appends an entry and returns the new count, or -1 (with the allocation message, when dialogs
// are given) when it cannot be stored.
int AppendText(TText& table, std::string_view text, Dialogs* dialogs = nullptr,
               const TText* errors = nullptr);
void ClearTexts(TText& table);

// The entry used as a format with the optional text argument (through FormatText, so the entry
// cannot reach memory it was not given); the prefix and the number when there is no such entry.
std::string GetTextFmt(const TText& table, int number,
                       std::optional<std::string_view> text = std::nullopt);
// The entry as it stands, or the default when there is no such entry.
std::string GetTextOr(const TText& table, int number, std::string_view fallback);

// The seven tables of the language file, chosen by a line's first character.
struct TextTables {
    TextTables();

    TText Main;      // M
    TText Fehler;    // F
    TText Res;       // A
    TText UCaption;  // V
    TText UData;     // U
    TText XCaption;  // Y
    TText XData;     // X

    TText* ForLetter(char letter);
};

// The language of the standard dialogs (buttons, file pickers) as a code for the toolkit's own
// translations: "de" when Main 1 names German ("Deutsch"), or when no language file gave a Main 1
// and the program's German defaults show; empty for any other language, whose dialogs keep the
// toolkit's English.
std::string DialogLanguage(const TextTables& tables);

// Fills the tables from the language file: languagePath, else workingFolder + "Language.txt",
// else programFolder + "Language.txt". languagePath is left naming the file that was tried last.
// Returns whether a file was read; when none opens the tables stay empty.
bool ReadLanguageFile(TextTables& tables, std::string& languagePath,
                      const std::string& workingFolder, const std::string& programFolder,
                      Dialogs* dialogs = nullptr);
// Reads the tables from the bytes of a language file (UTF-8 with or without BOM, or Windows-1252).
void ParseLanguageText(TextTables& tables, std::string_view content, Dialogs* dialogs = nullptr);

}  // namespace vorlan
