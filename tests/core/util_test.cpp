#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.h"
#include "util/decimal.h"
#include "util/paths.h"

namespace vorlan {
namespace {

// The one rule of every input field: blanks around a signed decimal are fine, anything else in
// the text, or a number past 32 bits, is no number.
TEST(Decimal, TakesSignedNumbersThatFitWithBlanksAround) {
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {" 8 ", 8},
        {"\t-3", -3},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"- 1", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483647", INT_MAX},
        {"2147483648", std::nullopt},
        {"-2147483648", INT_MIN},
        {"99999999999", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseDecimal(text), value) << '"' << text;
}

// While a number is typed, its field holds what may still become one: blanks and a sign.
TEST(Decimal, StartIsBlanksAndOneSign) {
    for (const char* start : {"", " ", "\t ", "-", "+", "  -"}) EXPECT_TRUE(IsDecimalStart(start));
    for (const char* other : {"a", "--", "+-", "- ", "-a", "5", "1 2", "0x"})
        EXPECT_FALSE(IsDecimalStart(other)) << '"' << other;
}

TEST(Folders, TrailingSeparatorAndExistence) {
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(WithTrailingSeparator("/games"), "/games" + sep);
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
    EXPECT_EQ(WithTrailingSeparator("C:\\"), "C:\\");
    EXPECT_EQ(WithTrailingSeparator("C:\\Games\\"), "C:\\Games\\");
    testing::TempDir dir;
    EXPECT_TRUE(FolderExists(dir.path().string()));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(FolderExists(dir.folder() + "nope"));
    EXPECT_FALSE(FolderExists(dir.Write("file.txt", "x")));
}

// The language files lie beside the program in a build folder and in share/vorlan once installed;
// the build folder's copy wins when both are there.
TEST(Folders, ProgramDataFolderBesideOrInstalled) {
    testing::TempDir dir;
    const std::string bin = dir.folder() + "bin/";
    EXPECT_EQ(ProgramDataFolder(bin), bin) << "nothing anywhere: beside the program";
    dir.Write("share/vorlan/Language.txt", "M0=x\n");
    std::filesystem::create_directories(dir.path() / "bin");
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(ProgramDataFolder(bin), dir.folder() + "share" + sep + "vorlan" + sep);
    dir.Write("bin/Language.txt", "M0=x\n");
    EXPECT_EQ(ProgramDataFolder(bin), bin);
}

}  // namespace
}  // namespace vorlan
