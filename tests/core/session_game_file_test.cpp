/*
 * Tests the byte image of a game file and the handle that reads and patches it. FileImage offers
 * little-endian reads and writes that refuse any offset whose bytes would fall outside the image.
 * ChangedRanges compares two images into half-open runs of differing bytes, and
 * GameFile::WriteChanges writes only those runs to the open file. Opening never creates a file,
 * and FindInFolder resolves a name against the letter case found on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "format/game_file.h"
#include "temp_dir.h"

namespace vorlan {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

// Wraps the string's bytes as an image of the same length, embedded zeros included when the length
// is passed explicitly.
FileImage ImageOf(const std::string& bytes) {
    return FileImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(FileImage, ReadsAndWritesStayInsideTheImage) {
    FileImage image = ImageOf(std::string("\x01\x02\x03\x04\x05", 5));
    // Reads are little-endian: bytes 02 03 04 05 from offset 1 read as 0x05040302.
    EXPECT_EQ(image.Read32(1), 0x05040302u);
    EXPECT_EQ(image.Read16(3), 0x0504u);
    // With five bytes, a 16-bit read needs an offset from 0 to 3. Offset 4 would reach a sixth
    // byte, and negative offsets are refused as well.
    for (std::int64_t offset : {-1, 4, 5, 1000})
        EXPECT_EQ(image.Read16(offset), std::nullopt) << offset;
    // Refused writes leave the image as it was: the final comparison shows that only the write at
    // 3 took effect.
    EXPECT_FALSE(image.Write32(2, 0xFFFFFFFF));
    EXPECT_FALSE(image.Write8(5, 1));
    EXPECT_FALSE(image.Write16(-1, 1));
    EXPECT_TRUE(image.Slice(3, 3).empty());
    EXPECT_TRUE(image.Write16(3, 0xBEEF));
    EXPECT_EQ(image, ImageOf(std::string("\x01\x02\x03\xEF\xBE", 5)));
}

TEST(GameFile, WritesOnlyTheChangedRunsAndNeverGrows) {
#ifdef _WIN32
    GTEST_SKIP() << "writes the file from outside while it is open for patching, which Windows "
                    "refuses: the program opens it so that no other program may write meanwhile";
#endif
    TempDir dir;
    const std::string path = dir.Write("A.DAT", "abcdefgh");
    auto file = GameFile::Open(path, GameFile::Mode::Patch);
    ASSERT_NE(file, nullptr);
    const auto present = file->ReadAll();
    ASSERT_TRUE(present.has_value());
    EXPECT_EQ(present->Length(), 8);
    FileImage patched = *present;
    patched.Write8(1, 'X');
    patched.Write16(5, 0x5A59);
    // Ranges are half-open: 'X' at 1 gives {1, 2}, and the bytes 0x59 0x5A at 5 and 6 give {5, 7}.
    EXPECT_EQ(ChangedRanges(*present, patched), (std::vector<ByteRange>{{1, 2}, {5, 7}}));
    // What changed on disk since the image was read stays where the patch does not reach.
    dir.Write("A.DAT", "abcdefgZ");
    EXPECT_TRUE(file->WriteChanges(*present, patched));
    file.reset();
    // Byte 7 lies outside both runs, so the 'Z' written from outside survives next to the patched
    // bytes.
    EXPECT_EQ(ReadWholeFile(path), "aXcdeYZZ");

    // An image of another length is not this file's: nothing is written.
    auto again = GameFile::Open(path, GameFile::Mode::Patch);
    // Images of 8 and 9 bytes differ in length, so WriteChanges returns false and the file stays
    // as it was.
    EXPECT_FALSE(again->WriteChanges(ImageOf("aXcdeYZZ"), ImageOf("aXcdeYZZ!")));
    EXPECT_EQ(ReadWholeFile(path), "aXcdeYZZ");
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
    const auto image = reading->ReadAll();
    // A handle opened for reading accepts an empty change set but returns false for any real
    // change, leaving the file untouched.
    EXPECT_TRUE(reading->WriteChanges(*image, *image)) << "nothing to write";
    EXPECT_FALSE(reading->WriteChanges(*image, ImageOf("xb")));
    EXPECT_EQ(ReadWholeFile(dir.path() / "C.DAT"), "ab");
}

TEST(GameFile, NamesAreFoundInAnyLetterCase) {
    TempDir dir;
    dir.Write("soldier.dat", "");
    dir.Write("Up.Dat", "");
#ifdef _WIN32
    // Windows finds a file whatever the letter case of the name asked for.
    EXPECT_EQ(FindInFolder(dir.folder(), "SOLDIER.DAT"), dir.folder() + "SOLDIER.DAT");
    EXPECT_EQ(FindInFolder(dir.folder(), "UP.DAT"), dir.folder() + "UP.DAT");
#else
    EXPECT_EQ(FindInFolder(dir.folder(), "SOLDIER.DAT"), dir.folder() + "soldier.dat");
    EXPECT_EQ(FindInFolder(dir.folder(), "UP.DAT"), dir.folder() + "Up.Dat");
#endif
    // When nothing on disk matches, the asked name is returned unchanged, and a missing folder is
    // joined the same way. The concatenations here rely on dir.folder() ending in a separator.
    EXPECT_EQ(FindInFolder(dir.folder(), "BASE.DAT"), dir.folder() + "BASE.DAT");
    EXPECT_EQ(FindInFolder(dir.folder() + "none/", "BASE.DAT"), dir.folder() + "none/BASE.DAT");
}

}  // namespace
}  // namespace vorlan
