/*
 * Tests the language-file parser, the text lookups and formatter, the umlaut converters and the
 * out-of-memory path of AppendText. ParseLanguageText fills a TextTables with one TText per
 * leading key letter, and numbers each table's entries by the order they arrive. GetTextFmt,
 * GetTextOr, FormatText and DialogLanguage then read those tables. ReadLanguageFile decides which
 * folder to read before parsing, and AppendText takes its error message from an error table. Each
 * test builds its own tables, so no state passes between tests.
 */
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "fake_dialogs.h"
#include "temp_dir.h"
#include "text/text_format.h"
#include "text/umlauts.h"

namespace vorlan {
namespace {

// Collects only each entry's text, in table order, so a test can compare a whole table with one
// vector and ignore the entry numbers.
std::vector<std::string> Texts(const TText& table) {
    std::vector<std::string> out;
    for (const TTextTeil& entry : table.entries) out.push_back(entry.text);
    return out;
}

TEST(LanguageFile, LinesChooseTablesByFirstCharacterAndNumberByPosition) {
    TextTables tables;
    // Some of these lines add nothing: the comment line, the lower-case key, "x=", the digit key,
    // the one starting with a blank and the one starting with '='. A CRLF ending still yields "a".
    // Only the first '=' splits the line, so "Wert=3" keeps its second one. The empty value after
    // X is still kept as an entry, and the last line counts although it has no newline.
    ParseLanguageText(tables,
                      "# a comment without equals\n"
                      "F1=a\r\n"
                      "A=Wert=3\n"
                      "F0=b\n"
                      "f0=lower case is ignored\n"
                      "x=1\n"
                      "1=digit\n"
                      " F=blank first\n"
                      "==equals first\n"
                      "X=\n"
                      "M=main\nV=caption\nU=data\nY=xcaption\n"
                      "F=last line without newline");
    EXPECT_EQ(Texts(tables.Fehler),
              (std::vector<std::string>{"a", "b", "last line without newline"}));
    EXPECT_EQ(Texts(tables.Res), std::vector<std::string>{"Wert=3"});
    EXPECT_EQ(Texts(tables.XData), std::vector<std::string>{""});
    EXPECT_EQ(tables.Main.count(), 1);
    EXPECT_EQ(tables.UCaption.count(), 1);
    EXPECT_EQ(tables.UData.count(), 1);
    EXPECT_EQ(tables.XCaption.count(), 1);
    // The digit in "F1" or "F0" does not set the number: the third F entry gets number 2 from its
    // position alone.
    EXPECT_EQ(tables.Fehler.entries[2].number, 2);
}

TEST(LanguageFile, LongLinesAreSplitAndValuesCut) {
    TextTables tables;
    const std::string value250(250, 'v');
    // 600 characters: the first 510 form a line, the rest is a line of its own with its own key.
    const std::string longLine = "F=" + std::string(508, 'a') + "A=tail" + std::string(86, 'b');
    // The 250-character value is cut to 200. The long line is broken after 510 characters, so "F="
    // with 508 a's is cut to 200 a's. The rest, starting "A=tail", is parsed as a Res line whose
    // 90 characters are all kept.
    ParseLanguageText(tables, "F=" + value250 + "\n" + longLine + "\n");
    ASSERT_EQ(tables.Fehler.count(), 2);
    EXPECT_EQ(tables.Fehler.entries[0].text, std::string(200, 'v'));
    EXPECT_EQ(tables.Fehler.entries[1].text, std::string(200, 'a'));
    ASSERT_EQ(tables.Res.count(), 1);
    EXPECT_EQ(tables.Res.entries[0].text, "tail" + std::string(86, 'b'));
}

TEST(LanguageFile, EncodingsAreDetectedAndLimitsCountCharacters) {
    const std::string expected =
        "Gr\xF6\xDF"
        "e";  // "Größe" in Windows-1252
    // The same word arrives as UTF-8, as UTF-8 with a byte-order mark, and as single-byte text.
    // All three must end as the same single-byte string, so the conversion is chosen from each
    // content.
    for (const std::string& content : {std::string("F=Gr\xC3\xB6\xC3\x9F"
                                                   "e\n"),
                                       std::string("\xEF\xBB\xBF"
                                                   "F=Gr\xC3\xB6\xC3\x9F"
                                                   "e\n"),
                                       std::string("F=Gr\xF6\xDF"
                                                   "e\n")}) {
        TextTables tables;
        ParseLanguageText(tables, content);
        ASSERT_EQ(tables.Fehler.count(), 1);
        EXPECT_EQ(tables.Fehler.entries[0].text, expected);
    }
    TextTables tables;
    std::string umlauts;
    for (int i = 0; i < 250; ++i) umlauts += "\xC3\xBC";  // ü, two bytes each in UTF-8
    // 250 two-byte characters are 500 bytes. The expected 200 single bytes, rather than 100, show
    // that the 200 limit counts characters after conversion.
    ParseLanguageText(tables, "A=" + umlauts + "\n");
    EXPECT_EQ(tables.Res.entries.at(0).text, std::string(200, '\xFC'));
}

TEST(LanguageFile, LookupsFallBack) {
    TextTables tables;
    // Only F entries 0..2 exist; entry 2 is empty.
    ParseLanguageText(tables, "F=zero\nF=one %s\nF=\nA=100%% %s\n");
    EXPECT_EQ(GetTextFmt(tables.Fehler, 0), "zero");
    EXPECT_EQ(GetTextFmt(tables.Fehler, 1, "X"), "one X");
    // For any number with no entry, negative ones included, GetTextFmt falls back to "!FehlerNr. "
    // followed by the number asked for.
    EXPECT_EQ(GetTextFmt(tables.Fehler, 3), "!FehlerNr. 3");
    EXPECT_EQ(GetTextFmt(tables.Fehler, -1), "!FehlerNr. -1");
    EXPECT_EQ(GetTextFmt(tables.Fehler, -7), "!FehlerNr. -7");
    // An entry that exists but is empty is returned as empty; the default is used only when the
    // number has no entry.
    EXPECT_EQ(GetTextOr(tables.Fehler, 2, "default"), "");
    // GetTextOr returns the raw text without formatting, so "%%" and "%s" stay as written.
    EXPECT_EQ(GetTextOr(tables.Res, 0, "default"), "100%% %s");
    EXPECT_EQ(GetTextOr(tables.Res, 1, "--- Unknown ---"), "--- Unknown ---");
    EXPECT_EQ(GetTextOr(tables.Res, -1, "d"), "d");
}

// Without a language file, or one that names no language, the program's German defaults show, so
// the standard dialogs follow them.
TEST(LanguageFile, DialogLanguageFollowsMainOne) {
    // In these cases, "de" is cleared only by a second M line naming a language other than
    // "Deutsch". No M line, or just one, keeps "de".
    const std::pair<const char*, const char*> cases[] = {
        {"", "de"},
        {"M=Vorlan\n", "de"},
        {"M=Vorlan\nM=Deutsch\n", "de"},
        {"M=Vorlan\nM=English\n", ""},
    };
    for (const auto& [content, language] : cases) {
        TextTables tables;
        ParseLanguageText(tables, content);
        EXPECT_EQ(DialogLanguage(tables), language) << content;
    }
}

// ReadLanguageFile takes the path by reference and rewrites it to the file it actually read. A
// configured path that is missing falls back to Language.txt in the working folder and then in the
// program folder. A path that exists is read in preference to both.
TEST(LanguageFile, SearchesConfiguredThenWorkingThenProgramFolder) {
    testing::TempDir work;
    testing::TempDir program;
    program.Write("Language.txt", "F=program\n");
    TextTables tables;
    std::string path = (work.path() / "missing.txt").string();
    ASSERT_TRUE(ReadLanguageFile(tables, path, work.folder(), program.folder()));
    EXPECT_EQ(GetTextFmt(tables.Fehler, 0), "program");
    // The expected path is built by plain concatenation, so folder() must end in a separator.
    EXPECT_EQ(path, program.folder() + "Language.txt");

    work.Write("Language.txt", "F=working\n");
    path = (work.path() / "missing.txt").string();
    ASSERT_TRUE(ReadLanguageFile(tables, path, work.folder(), program.folder()));
    // The second read replaces the table loaded by the first instead of appending to it.
    EXPECT_EQ(Texts(tables.Fehler), std::vector<std::string>{"working"});

    const std::string chosen = work.Write("mine.txt", "F=chosen\n");
    path = chosen;
    ASSERT_TRUE(ReadLanguageFile(tables, path, work.folder(), program.folder()));
    EXPECT_EQ(Texts(tables.Fehler), std::vector<std::string>{"chosen"});
    EXPECT_EQ(path, chosen);

    testing::TempDir empty;
    path.clear();
    EXPECT_FALSE(ReadLanguageFile(tables, path, empty.folder(), empty.folder()));
    // A failed read returns false and also leaves the Fehler table empty, although "chosen" had
    // been loaded into it before.
    EXPECT_EQ(tables.Fehler.count(), 0);
}

// FormatText fills a conversion only when an argument of a fitting type is left for it. A %s with
// no text left, a %d given text, a %s given a number, %n, %x, %p and a trailing % are all kept
// literally. Width, left alignment and precision are honoured, and "%%" becomes "%".
TEST(TextFormat, SubstitutesOnlyWhatTheCallerGives) {
    struct Case {
        std::string format;
        std::string expected;
    };
    const Case withText[] = {
        {"Datei %s fehlt", "Datei X.DAT fehlt"},
        {"%s%s%s", "X.DAT%s%s"},
        {"%n%s", "%nX.DAT"},
        {"%d", "%d"},
        {"%x %p %s", "%x %p X.DAT"},
        {"100%% %s", "100% X.DAT"},
        {"[%8s|%-7s]", "[   X.DAT|%-7s]"},
        {"trailing %", "trailing %"},
        {"%.2s", "X."},
    };
    for (const Case& c : withText)
        EXPECT_EQ(FormatText(c.format, {"X.DAT"}), c.expected) << c.format;

    EXPECT_EQ(FormatText("Soldat %03i", {7}), "Soldat 007");
    EXPECT_EQ(FormatText("%2i.%4i", {5, 1999}), " 5.1999");
    EXPECT_EQ(FormatText("%02i:%02i:%02i %s", {9, 5, 0, "Uhr"}), "09:05:00 Uhr");
    // %u applied to -1 prints 4294967295, which is the value viewed as a 32-bit unsigned number.
    EXPECT_EQ(FormatText("%d %i %u", {-3, 4, -1}), "-3 4 4294967295");
    EXPECT_EQ(FormatText("%05d|%+d|% d|%-4d|", {-42, 7, 7, 1}), "-0042|+7| 7|1   |");
    EXPECT_EQ(FormatText("%s", {12}), "%s");
    // The output is capped at kMaxFormattedLength, whether a huge width or a long format asks for
    // more. A 300-character argument comes out as 255 characters.
    EXPECT_EQ(FormatText("%99999999999s", {"a"}).size(), kMaxFormattedLength);
    EXPECT_EQ(FormatText(std::string(300, 'x')).size(), kMaxFormattedLength);
    EXPECT_EQ(FormatText("%s", {std::string(300, 'y')}), std::string(255, 'y'));

    // Counts: the choice after a number agrees with it; anything else in braces is text.
    const struct {
        const char* format;
        std::int64_t count;
        const char* expected;
    } counts[] = {
        {"%d {Fahrzeug|Fahrzeuge}", 1, "1 Fahrzeug"},
        {"%d {Fahrzeug|Fahrzeuge}", 0, "0 Fahrzeuge"},
        {"%d {laufendes Projekt|laufende Projekte}", 2, "2 laufende Projekte"},
        {"%d game {file|files}, {it|they}", 1, "1 game file, it"},
        {"{a|b} %d", 1, "{a|b} 1"},
        {"%d {a|b", 1, "1 {a|b"},
        {"%d {a}|b}", 1, "1 {a}|b}"},
        {"%d {|s}", 3, "3 s"},
    };
    // After a number, count 1 takes the first choice and counts 0, 2 or 3 take the second. Braces
    // before the number, an unclosed brace, or a '}' before the '|' are kept as text. The empty
    // first choice with count 3 prints just "s".
    for (const auto& c : counts) EXPECT_EQ(FormatText(c.format, {c.count}), c.expected) << c.format;
}

TEST(Umlauts, ConvertBothWaysUpToTheZeroByte) {
    std::string fromFile =
        "\x81"
        "ber" +
        std::string(1, '\0') + "\x99";
    // Conversion stops at the first zero byte, so the byte after it is left unchanged; a buffer
    // holding only zeros stays as it was.
    ConvertUmlautsToWindows(fromFile);
    EXPECT_EQ(fromFile,
              "\xFC"
              "ber" +
                  std::string(1, '\0') + "\x99");

    std::string empty(3, '\0');
    ConvertUmlautsToWindows(empty);
    EXPECT_EQ(empty, std::string(3, '\0'));

    const std::string windows = "\xFC\xE4\xC4\xF6\xD6\xDC\xDF\xE1";
    std::string text = windows;
    // Converting to the game's codes and back restores the input. Converting twice changes
    // nothing, because bytes already in game codes are not mapped again. The last byte is one that
    // neither direction maps.
    ConvertUmlautsToDos(text);
    EXPECT_EQ(text, "\x81\x84\x8E\x94\x99\x9A\x9E\xE1");
    std::string again = text;
    ConvertUmlautsToDos(again);
    EXPECT_EQ(again, text) << "game codes are left alone";
    ConvertUmlautsToWindows(text);
    EXPECT_EQ(text, windows);
}

TEST(AppendText, AllocationFailureIsReportedWithTheTextNoun) {
    TextTables tables;
    // Error entry 35 gets the out-of-memory format and entry 32 its noun; every other entry is a
    // placeholder.
    for (int i = 0; i < 36; ++i) {
        AppendText(tables.Fehler, i == 35 ? "kein Speicher: %s" : i == 32 ? "Texteintrag" : "-");
    }
    TText full;
    full.entries.resize(kMaxTextEntries);
    testing::FakeDialogs dialogs;
    // A table already holding kMaxTextEntries entries refuses the append with -1 and keeps its
    // size. It shows exactly one dialog, built from error entry 35 with entry 32 as its argument.
    EXPECT_EQ(AppendText(full, "one too many", &dialogs, &tables.Fehler), -1);
    EXPECT_EQ(full.entries.size(), kMaxTextEntries);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "kein Speicher: Texteintrag");
}

}  // namespace
}  // namespace vorlan
