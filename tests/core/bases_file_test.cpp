/*
 * Checks how a base is written to a base file and read back. SaveBaseToFile and LoadBaseFromFile
 * work on files in a temporary folder, while EncodeBaseFile and DecodeBaseFile are called directly
 * to build cut or altered byte images. Every message goes through a FakeDialogs that records what
 * was shown and can be given answers in advance. That lets the tests check message texts, the
 * Yes/No question for a file of the wrong size, and what a refused load leaves untouched. The
 * fixture's BaseFileTexts ties those dialogs to the error table and the result table that the
 * messages come from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bases/base_file.h"
#include "fake_dialogs.h"
#include "platform/file_system.h"
#include "temp_dir.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

using testing::FakeDialogs;
using testing::ReadWholeFile;
using testing::TempDir;

// Builds a base whose fields differ from cell to cell and from seed to seed, so a part copied from
// the wrong place shows up. Layout codes run from -1 to 19. With seed 3, stores entry 0 is 0 * 300
// - 9000 + 3 = -8997, so negative 16-bit values are covered too.
TBasisTeil SampleBase(const std::string& name, int seed) {
    TBasisTeil base;
    base.name = name;
    for (int cell = 0; cell < kBaseCells; ++cell) {
        base.layout[cell] = static_cast<std::int8_t>((cell + seed) % 21 - 1);
        base.buildDays[cell] = static_cast<std::uint8_t>(cell * 7 + seed);
    }
    base.staff1 = static_cast<std::uint8_t>(seed);
    base.staff2 = static_cast<std::uint8_t>(200 + seed);
    for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
        base.stores[entry] = static_cast<std::int16_t>(entry * 300 - 9000 + seed);
    }
    base.projectCounts.fill(static_cast<std::uint8_t>(seed));
    return base;
}

class BaseFile : public ::testing::Test {
  protected:
    // Names are UTF-8, as the program keeps paths; the system's form comes from the layer.
    std::string PathOf(const std::string& name) const {
        return sys::Utf8Of(dir.path() / sys::PathOf(name));
    }
    std::string SavedMessage() const { return GetTextFmt(res, 27); }

    TempDir dir;
    FakeDialogs dialogs;
    TText errors{"!F"};
    TText res{"!A"};
    // Built from the three members above it, which C++ initializes first because they are declared
    // earlier.
    BaseFileTexts texts{dialogs, errors, res};
};

TEST_F(BaseFile, SaveThenLoadTakesExactlyTheChosenParts) {
    const TBasisTeil source = SampleBase("Nordpol Station", 3);
    const std::string path = PathOf("nord.bas");
    ASSERT_TRUE(SaveBaseToFile(source, path, texts));
    // The saved file has exactly kBaseFileSize bytes, and saving shows one message, the saved
    // notice.
    EXPECT_EQ(ReadWholeFile(path).size(), kBaseFileSize);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, SavedMessage());

    struct Case {
        BaseFileChoice choice;
        bool name, layout, stores;
    };
    // As the table shows, the first flag brings the name, the second the staff values and stores,
    // and the third the layout with its build days. In none of the cases are project counts taken
    // from the file.
    const std::vector<Case> cases{{{false, false, false}, false, false, false},
                                  {{true, false, false}, true, false, false},
                                  {{false, true, false}, false, false, true},
                                  {{false, false, true}, false, true, false},
                                  {{true, true, true}, true, true, true}};
    for (const Case& c : cases) {
        const TBasisTeil before = SampleBase("Alt", 9);
        TBasisTeil target = before;
        ASSERT_TRUE(LoadBaseFromFile(target, path, c.choice, texts));
        const TBasisTeil& nameFrom = c.name ? source : before;
        const TBasisTeil& layoutFrom = c.layout ? source : before;
        const TBasisTeil& storesFrom = c.stores ? source : before;
        EXPECT_EQ(target.name, nameFrom.name);
        EXPECT_EQ(target.layout, layoutFrom.layout);
        EXPECT_EQ(target.buildDays, layoutFrom.buildDays);
        EXPECT_EQ(target.staff1, storesFrom.staff1);
        EXPECT_EQ(target.staff2, storesFrom.staff2);
        EXPECT_EQ(target.stores, storesFrom.stores);
        EXPECT_EQ(target.projectCounts, before.projectCounts);
    }
    EXPECT_EQ(dialogs.shown.size(), 1u) << "a whole base file is loaded without a question";
}

TEST_F(BaseFile, FifteenCharacterNameHasNoTerminatorAndComesBackWhole) {
    const std::string path = PathOf("long.bas");
    ASSERT_TRUE(SaveBaseToFile(SampleBase("ABCDEFGHIJKLMNO", 1), path, texts));
    const std::string bytes = ReadWholeFile(path);
    // The name takes the first 15 bytes. A 15-character name fills them all, so byte 15 is already
    // layout[0], which for seed 1 is (0 + 1) % 21 - 1 = 0. A shorter name is padded with zero
    // bytes up to 15.
    EXPECT_EQ(bytes.substr(0, 15), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[15]), SampleBase("", 1).layout[0] & 0xFF);
    TBasisTeil target;
    ASSERT_TRUE(LoadBaseFromFile(target, path, {true, false, false}, texts));
    EXPECT_EQ(target.name, "ABCDEFGHIJKLMNO");

    const std::string shortPath = PathOf("short-name.bas");
    ASSERT_TRUE(SaveBaseToFile(SampleBase("Abc", 1), shortPath, texts));
    EXPECT_EQ(ReadWholeFile(shortPath).substr(0, 15), std::string("Abc") + std::string(12, '\0'));
}

TEST_F(BaseFile, ShortFileFillsAsFarAsItReachesAfterTheUserAgrees) {
    const TBasisTeil source = SampleBase("Quelle", 5);
    const std::vector<std::uint8_t> whole = EncodeBaseFile(source);
    // 60 bytes end inside the build days; 90 bytes end in the middle of stores entry 0.
    for (std::size_t length : {std::size_t{60}, std::size_t{90}}) {
        const std::string path =
            dir.Write("cut.bas", std::string(whole.begin(), whole.begin() + length));
        const TBasisTeil before = SampleBase("Ziel", 8);
        TBasisTeil target = before;
        dialogs.shown.clear();
        // No answer is queued here, and the load is expected to go on after the Yes/No question
        // that names the path.
        ASSERT_TRUE(LoadBaseFromFile(target, path, {true, true, true}, texts));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_NE(dialogs.shown[0].text.find(path), std::string::npos);

        EXPECT_EQ(target.name, "Quelle");
        EXPECT_EQ(target.layout, source.layout);
        // Build days start at byte 51, after the 15 name bytes and the layout bytes. So a 60-byte
        // file reads 60 - 51 = 9 days, and a 90-byte file reads all of them.
        const std::size_t daysRead = std::min<std::size_t>(length - 51, kBaseCells);
        for (std::size_t cell = 0; cell < kBaseCells; ++cell) {
            const auto& from = cell < daysRead ? source : before;
            EXPECT_EQ(target.buildDays[cell], from.buildDays[cell]) << length << " " << cell;
        }
        // At 90 bytes the file also reaches staff1 and the low byte of stores entry 0. That byte
        // comes from the file while the high byte keeps the old value, so a half-read entry is
        // merged, not zeroed.
        if (length == 90) {
            EXPECT_EQ(target.staff1, source.staff1);
            EXPECT_EQ(target.stores[0] & 0xFF, source.stores[0] & 0xFF);
            EXPECT_EQ(target.stores[0] & 0xFF00, before.stores[0] & 0xFF00);
        } else {
            EXPECT_EQ(target.staff1, before.staff1);
        }
        // Entries after 0 lie beyond both cuts and keep their old values.
        EXPECT_TRUE(
            std::equal(target.stores.begin() + 1, target.stores.end(), before.stores.begin() + 1));
    }
}

// The base file keeps a name as BASE.DAT does, in the games' codes; a file an older Vorlan
// wrote in Windows-1252 still reads right.
TEST_F(BaseFile, NamesAreKeptInTheGamesCodes) {
    const std::string path = PathOf("koeln.bas");
    ASSERT_TRUE(SaveBaseToFile(SampleBase("K\xF6ln \xDC"
                                          "ber",
                                          1),
                               path, texts));
    // The Windows-1252 letters ö and Ü are written as the bytes 0x94 and 0x9A. The tenth byte is
    // the zero that ends a nine-character name.
    EXPECT_EQ(ReadWholeFile(path).substr(0, 10), std::string("K\x94ln \x9A"
                                                             "ber") +
                                                     '\0');
    // Both byte forms decode to the same Windows-1252 name, so a file holding either one reads the
    // same.
    for (const std::string& name : {std::string("K\x94ln \x9A"
                                                "ber"),
                                    std::string("K\xF6ln \xDC"
                                                "ber")}) {
        std::vector<std::uint8_t> bytes = EncodeBaseFile(SampleBase("", 1));
        // An empty name encodes as an all-zero name field, so the zero after the nine copied bytes
        // ends the name.
        std::copy(name.begin(), name.end(), bytes.begin());
        TBasisTeil target = SampleBase("Alt", 2);
        DecodeBaseFile(bytes, {true, false, false}, target);
        EXPECT_EQ(target.name,
                  "K\xF6ln \xDC"
                  "ber");
    }
}

// A file that ends inside the name changes only the name bytes it holds.
TEST_F(BaseFile, ShortFileEndingInTheNameKeepsTheRestOfTheName) {
    // A 3-byte file replaces only the "Ham" of "Hamburg", and an empty file changes nothing. A
    // zero byte inside the file ends the name there, giving "AB".
    for (const auto& [bytes, name] :
         {std::pair{std::string("Neu"), "Neuburg"}, std::pair{std::string(), "Hamburg"},
          std::pair{std::string("AB\0", 3), "AB"}}) {
        const std::string path = dir.Write("cut.bas", bytes);
        TBasisTeil target = SampleBase("Hamburg", 2);
        const TBasisTeil before = target;
        ASSERT_TRUE(LoadBaseFromFile(target, path, {true, true, true}, texts));
        EXPECT_EQ(target.name, name) << bytes.size();
        EXPECT_EQ(target.layout, before.layout);
        EXPECT_EQ(target.stores, before.stores);
    }
}

TEST_F(BaseFile, WrongSizeRefusedLeavesTheBaseAlone) {
    const std::vector<std::uint8_t> whole = EncodeBaseFile(SampleBase("Lang", 2));
    std::string longer(whole.begin(), whole.end());
    longer += std::string(29, 'x');
    // Checks a file 29 bytes too long and a 4-byte one, each with No queued as the answer; the
    // load fails and the base stays as it was.
    for (const std::string& content : {longer, std::string("Kurz")}) {
        const std::string path = dir.Write("odd.bas", content);
        const TBasisTeil before = SampleBase("Bleibt", 4);
        TBasisTeil target = before;
        dialogs.answers.push_back(Dialogs::Answer::No);
        EXPECT_FALSE(LoadBaseFromFile(target, path, {true, true, true}, texts));
        EXPECT_EQ(target.name, before.name);
        EXPECT_EQ(target.stores, before.stores);
    }
    // Agreeing to the longer file reads its first 271 bytes.
    const std::string path = dir.Write("odd.bas", longer);
    TBasisTeil target;
    // No answer is queued this time, and the longer file loads.
    ASSERT_TRUE(LoadBaseFromFile(target, path, {true, true, true}, texts));
    EXPECT_EQ(target.stores, SampleBase("Lang", 2).stores);
}

TEST_F(BaseFile, FilesThatCannotBeCreatedOrOpenedAreReported) {
    // A folder with a base file's name can be neither created as a file nor opened for reading.
    std::filesystem::create_directory(dir.path() / "folder.bas");
    const std::string folder = PathOf("folder.bas");
    const TBasisTeil before = SampleBase("Unverändert", 6);
    TBasisTeil target = before;

    EXPECT_FALSE(SaveBaseToFile(before, folder, texts));
    EXPECT_FALSE(LoadBaseFromFile(target, PathOf("missing.bas"), {true, true, true}, texts));
    EXPECT_FALSE(LoadBaseFromFile(target, folder, {true, true, true}, texts));

    ASSERT_EQ(dialogs.shown.size(), 3u);
    // Failing to create uses error entry 2 and failing to open uses entry 1, each formatted with
    // the path. A failed load does not create the missing file.
    EXPECT_EQ(dialogs.shown[0].text, GetTextFmt(errors, 2, folder));
    EXPECT_EQ(dialogs.shown[1].text, GetTextFmt(errors, 1, PathOf("missing.bas")));
    EXPECT_EQ(dialogs.shown[2].text, GetTextFmt(errors, 1, folder));
    EXPECT_EQ(target.name, before.name);
    EXPECT_EQ(target.layout, before.layout);
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing.bas")));
}

TEST_F(BaseFile, PathsInMessagesShowInTheEditorsCharacterSet) {
    // Paths come as UTF-8 while every text the dialogs show is Windows-1252: a folder with an
    // umlaut must not show as two garbled characters.
    errors.entries.resize(3, {"%s", 0});
    // resize only adds bare "%s" entries, so the messages expected below consist of the path
    // alone.
    res.entries.resize(36, {"%s", 0});
    std::filesystem::create_directory(sys::PathOf(PathOf("St\xc3\xbctzpunkt.bas")));
    dir.Write("K\xc3\xbcrze.bas", "kurz");
    const std::string shown =
        sys::Utf8Of(dir.path()) + static_cast<char>(std::filesystem::path::preferred_separator);
    TBasisTeil base = SampleBase("Egal", 1);

    EXPECT_FALSE(SaveBaseToFile(base, PathOf("St\xc3\xbctzpunkt.bas"), texts));
    EXPECT_FALSE(LoadBaseFromFile(base,
                                  PathOf("S\xc3\xbc"
                                         "dpol.bas"),
                                  {true, true, true}, texts));
    // The third message is the size question for the four-byte file, answered No.
    dialogs.answers.push_back(Dialogs::Answer::No);
    EXPECT_FALSE(LoadBaseFromFile(base, PathOf("K\xc3\xbcrze.bas"), {true, true, true}, texts));

    ASSERT_EQ(dialogs.shown.size(), 3u);
    // The expected text is the folder plus the native separator, then the file name with ü as the
    // single byte 0xFC.
    EXPECT_EQ(dialogs.shown[0].text, shown + "St\xfctzpunkt.bas");
    EXPECT_EQ(dialogs.shown[1].text, shown +
                                         "S\xfc"
                                         "dpol.bas");
    EXPECT_EQ(dialogs.shown[2].text, shown + "K\xfcrze.bas");
}

}  // namespace
}  // namespace vorlan
