#include <gtest/gtest.h>

#include <filesystem>

#include "session/game_file.h"
#include "temp_dir.h"

namespace vorlan {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

TEST(GameFile, ReadsAndWritesStayInsideTheFile) {
    TempDir dir;
    const std::string path = dir.Write("A.DAT", std::string("\x01\x02\x03\x04\x05", 5));
    auto file = GameFile::Open(path, GameFile::Mode::Patch);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Length(), 5);
    EXPECT_EQ(file->Read32(1), 0x05040302u);
    EXPECT_EQ(file->Read16(3), 0x0504u);
    for (std::int64_t offset : {-1, 4, 5, 1000})
        EXPECT_EQ(file->Read16(offset), std::nullopt) << offset;
    EXPECT_FALSE(file->Write32(2, 0xFFFFFFFF));
    EXPECT_FALSE(file->Write8(5, 1));
    EXPECT_TRUE(file->Write16(3, 0xBEEF));
    file.reset();
    EXPECT_EQ(ReadWholeFile(path), std::string("\x01\x02\x03\xEF\xBE", 5));
}

TEST(GameFile, OpeningNeverCreatesAndAFolderIsNoFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "B.DAT");
    for (auto mode : {GameFile::Mode::Read, GameFile::Mode::Patch}) {
        EXPECT_EQ(GameFile::Open(dir.folder() + "MISSING.DAT", mode), nullptr);
        EXPECT_EQ(GameFile::Open(dir.folder() + "B.DAT", mode), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MISSING.DAT"));
    auto reading = GameFile::Open(dir.Write("C.DAT", "ab"), GameFile::Mode::Read);
    EXPECT_FALSE(reading->Write8(0, 'x'));
}

TEST(GameFile, NamesAreFoundInAnyLetterCase) {
    TempDir dir;
    dir.Write("soldier.dat", "");
    dir.Write("Up.Dat", "");
    EXPECT_EQ(FindInFolder(dir.folder(), "SOLDIER.DAT"), dir.folder() + "soldier.dat");
    EXPECT_EQ(FindInFolder(dir.folder(), "UP.DAT"), dir.folder() + "Up.Dat");
    EXPECT_EQ(FindInFolder(dir.folder(), "BASE.DAT"), dir.folder() + "BASE.DAT");
    EXPECT_EQ(FindInFolder(dir.folder() + "none/", "BASE.DAT"), dir.folder() + "none/BASE.DAT");
}

}  // namespace
}  // namespace vorlan
