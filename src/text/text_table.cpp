/*
 * Loads the language file into seven numbered text tables and looks entries up by number.
 * ReadLanguageFile clears every table and reads the first file that opens. ParseLanguageText
 * converts the file to Windows-1252, splits it into lines and appends each value to the table
 * named by the line's first character. An entry's number is therefore its position among that
 * table's lines. GetTextFmt and GetTextOr answer a missing number with the table's prefix or with
 * the caller's fallback.
 */
#include "text/text_table.h"

#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "platform/file_system.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

// Fehler entries this file uses: 32 names a text entry, 35 is the allocation-failure format.
constexpr int kTextEntryNoun = 32;
constexpr int kAllocationFailed = 35;

bool ReadFile(const std::string& path, std::string& content) {
    // An empty path counts as not opened, so the folder fallbacks are tried next.
    if (path.empty()) return false;
    std::ifstream in(sys::PathOf(path), std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only badbit counts as failure here, so a file read to its end is still treated as read.
    return !in.bad();
}

// The language file came in Windows-1252 first; newer ones are UTF-8. A file that is valid UTF-8
// and uses any byte above 0x7F is taken as UTF-8: Windows-1252 German text practically never is.
std::string ToWindows1252(std::string_view content) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A byte-order mark settles UTF-8 outright, and the mark itself is dropped.
    if (content.starts_with(kBom)) return Utf8ToWindows1252(content.substr(kBom.size()));
    if (IsValidUtf8(content)) return Utf8ToWindows1252(content);
    // Anything else is taken to be Windows-1252 already and kept byte for byte.
    return std::string(content);
}

}  // namespace

// A prefix is what a missing entry shows. For example, a missing Res entry 12 shows "!ResNr. 12".
TextTables::TextTables()
    : Main("!MainNr. "),
      Fehler("!FehlerNr. "),
      Res("!ResNr. "),
      UCaption("!UCaptionNr. "),
      UData("!UDataNr. "),
      XCaption("!XCaptionNr. "),
      XData("!XDataNr. ") {}

// The letter is the first character of a language-file line. Any other letter gives nullptr, and
// that line is skipped.
TText* TextTables::ForLetter(char letter) {
    switch (letter) {
        case 'M':
            return &Main;
        case 'F':
            return &Fehler;
        case 'A':
            return &Res;
        case 'V':
            return &UCaption;
        case 'U':
            return &UData;
        case 'Y':
            return &XCaption;
        case 'X':
            return &XData;
        default:
            return nullptr;
    }
}

int AppendText(TText& table, std::string_view text, Dialogs* dialogs, const TText* errors) {
    try {
        // The limit keeps count() inside its 16-bit range. Reaching it takes the same path as a
        // failed allocation.
        if (table.entries.size() >= kMaxTextEntries) throw std::bad_alloc();
        table.entries.push_back(
            TTextTeil{std::string(text.substr(0, kMaxTextLength)), table.count()});
        return table.count();
    } catch (const std::bad_alloc&) {
        if (dialogs != nullptr && errors != nullptr) {
            // The message is built from the error table itself: entry 35 is the format and entry
            // 32 its argument. When those entries are missing, their prefixes show instead.
            dialogs->Message(
                GetTextFmt(*errors, kAllocationFailed, GetTextFmt(*errors, kTextEntryNoun)));
        }
        return -1;
    }
}

void ClearTexts(TText& table) {
    table.entries.clear();
}

std::string GetTextFmt(const TText& table, int number, std::optional<std::string_view> text) {
    // For example, number 500 in a table of 300 entries gives the prefix followed by "500". A
    // negative number gives the prefix followed by the minus sign.
    if (number < 0 || number >= table.count()) return table.prefix + std::to_string(number);
    const std::string& entry = table.entries[static_cast<std::size_t>(number)].text;
    // Even without an argument the entry goes through FormatText, so "%%" shows as "%" and a lone
    // "%s" shows as written.
    if (text) return FormatText(entry, {*text});
    return FormatText(entry);
}

std::string GetTextOr(const TText& table, int number, std::string_view fallback) {
    if (number < 0 || number >= table.count()) return std::string(fallback);
    return table.entries[static_cast<std::size_t>(number)].text;
}

std::string DialogLanguage(const TextTables& tables) {
    constexpr int kLanguageName = 1;
    // When Main has no entry 1, the fallback "Deutsch" makes the result "de".
    return GetTextOr(tables.Main, kLanguageName, "Deutsch") == "Deutsch" ? "de" : "";
}

void ParseLanguageText(TextTables& tables, std::string_view content, Dialogs* dialogs) {
    const std::string text = ToWindows1252(content);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool endsWithNewline = end != std::string::npos;
        if (!endsWithNewline) end = text.size();
        std::size_t length = end - pos;
        // A line longer than the limit is split. For example, a 600-byte line ends at byte 510,
        // and its last 90 bytes form the following line.
        std::size_t next = endsWithNewline ? end + 1 : end;
        if (length > kMaxLanguageLine) {
            length = kMaxLanguageLine;
            next = pos + kMaxLanguageLine;
        }
        std::string_view line(text.data() + pos, length);
        // A carriage return is dropped only when the line really ended at a newline. A cut line,
        // or a last line without a newline, keeps its bytes.
        if (next == end + 1 && line.ends_with('\r')) line.remove_suffix(1);
        pos = next;

        const std::size_t equals = line.find('=');
        // A line without '=' is skipped and takes no number in any table.
        if (equals == std::string_view::npos) continue;
        // A line that holds '=' has at least one character, so front() exists. The value is
        // everything after the first '='.
        TText* table = tables.ForLetter(line.front());
        if (table == nullptr) continue;
        // Fehler is passed for the allocation message even while it is still being filled.
        AppendText(*table, line.substr(equals + 1), dialogs, &tables.Fehler);
    }
}

bool ReadLanguageFile(TextTables& tables, std::string& languagePath,
                      const std::string& workingFolder, const std::string& programFolder,
                      Dialogs* dialogs) {
    // Clearing first means a failed read leaves every table empty rather than holding old texts.
    for (TText* table : {&tables.Main, &tables.Fehler, &tables.Res, &tables.UCaption, &tables.UData,
                         &tables.XCaption, &tables.XData}) {
        ClearTexts(*table);
    }
    std::string content;
    bool opened = ReadFile(languagePath, content);
    if (!opened) {
        languagePath = workingFolder + "Language.txt";
        opened = ReadFile(languagePath, content);
    }
    // The program folder is tried only when it is known.
    if (!opened && !programFolder.empty()) {
        languagePath = programFolder + "Language.txt";
        opened = ReadFile(languagePath, content);
    }
    if (!opened) return false;
    ParseLanguageText(tables, content, dialogs);
    return true;
}

}  // namespace vorlan
