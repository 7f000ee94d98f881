#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// windows.h names ReplaceFile as a macro; the test calls the layer's function of that name.
#undef ReplaceFile
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "fake_dialogs.h"
#include "globals/global_files.h"
#include "platform/file_system.h"
#include "session_fixture.h"
#include "temp_dir.h"
#include "text/text_table.h"
#include "util/paths.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using testing::SessionFixture;
using testing::TempDir;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string Read(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(sys::ReadWholeFile(path, 1 << 20, false, bytes), 0) << path;
    return Text(bytes);
}

const std::string kSeparator(1, static_cast<char>(fs::path::preferred_separator));

// A folder named with umlauts, as a German player names them, once short and once nested past
// the 260 characters where Windows' old limit lies.
TEST(FileSystem, EveryCallWorksInFoldersWithUmlautsAndPast260Characters) {
    TempDir dir;
    const std::string umlauts = sys::Utf8Of(dir.path()) + kSeparator +
                                "\xC3\x9C"
                                "ber See" +
                                kSeparator + "Spiele f\xC3\xBCr DOS" + kSeparator;
    std::string deep = umlauts;
    while (deep.size() < 300) deep += "Ein Ordner mit einem langen Namen" + kSeparator;
    for (const std::string& folder : {umlauts, deep}) {
        SCOPED_TRACE(folder.size());
        std::error_code error;
        ASSERT_TRUE(fs::create_directories(sys::PathOf(folder), error)) << error.message();
        const std::string file = folder + "LIGLOB.DAT";
        const std::string staged = file + ".vorlan-neu";

        ASSERT_EQ(sys::WriteNewFile(file, Bytes("alt")), 0);
        EXPECT_EQ(sys::WriteNewFile(file, Bytes("nie")), EEXIST);
        EXPECT_EQ(sys::TypeOf(file), sys::EntryType::Regular);
        EXPECT_EQ(sys::TypeOf(folder), sys::EntryType::Folder);
        EXPECT_EQ(sys::TypeOf(folder + "FEHLT.DAT"), sys::EntryType::Missing);

        int opened = 0;
        {
            sys::File patch = sys::File::Open(file, sys::File::Mode::Patch, opened);
            ASSERT_EQ(opened, 0);
            EXPECT_EQ(patch.Size(), 3);
            EXPECT_TRUE(patch.HasWriteBits());
            EXPECT_EQ(patch.WriteAt(1, Bytes("LT")), 0);
            EXPECT_EQ(patch.Sync(), 0);
            std::vector<std::uint8_t> back(3);
            EXPECT_EQ(patch.ReadAt(0, back), 0);
            EXPECT_EQ(Text(back), "aLT");
            std::vector<std::uint8_t> beyond(4);
            EXPECT_EQ(patch.ReadAt(0, beyond), EIO);
        }

        ASSERT_EQ(sys::WriteNewFile(staged, Bytes("neu")), 0);
        std::vector<sys::FolderEntry> entries;
        ASSERT_EQ(sys::ListFolder(folder, entries), 0);
        EXPECT_EQ(entries.size(), 2u);
        ASSERT_EQ(sys::ReplaceFile(staged, file), 0);
        EXPECT_EQ(Read(file), "neu");
        EXPECT_EQ(sys::TypeOf(staged), sys::EntryType::Missing);

        // A folder renamed to a name nothing holds; never over another, not even an empty one.
        const std::string moved = folder + "Sicherungen neu";
        const std::string taken = folder + "Sicherungen belegt";
        ASSERT_TRUE(fs::create_directory(sys::PathOf(folder + "Sicherungen"), error));
        ASSERT_TRUE(fs::create_directory(sys::PathOf(taken), error));
        EXPECT_EQ(sys::RenameNew(folder + "Sicherungen", taken), EEXIST);
        EXPECT_EQ(sys::RenameNew(folder + "Sicherungen", moved), 0);
        EXPECT_EQ(sys::TypeOf(moved), sys::EntryType::Folder);
        EXPECT_EQ(sys::TypeOf(folder + "Sicherungen"), sys::EntryType::Missing);

        ASSERT_EQ(sys::OverwriteFile(file, Bytes("ganz neu")), 0);
        EXPECT_EQ(Read(file), "ganz neu");
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(sys::ReadWholeFile(file, 4, false, bytes), EFBIG);
        EXPECT_EQ(sys::SyncFolder(folder), 0);
        EXPECT_EQ(sys::RemoveFile(file), 0);
        EXPECT_EQ(sys::RemoveFile(file), 0);
        EXPECT_EQ(sys::TypeOf(file), sys::EntryType::Missing);
        EXPECT_EQ(sys::Utf8Of(sys::PathOf(folder)), folder);
    }
}

// A save must never write through a link into a file outside the slot.
TEST(FileSystem, ALinkIsNeverPatchedAndListsAsALink) {
    TempDir dir;
    const std::string target = dir.Write("outside.dat", "fremd");
    const std::string link = dir.folder() + "LIGLOB.DAT";
    std::error_code error;
    fs::create_symlink(sys::PathOf(target), sys::PathOf(link), error);
    if (error) {
        GTEST_SKIP() << "this system does not let the test make a symbolic link: "
                     << error.message();
    }
    EXPECT_EQ(sys::TypeOf(link), sys::EntryType::Link);
    int opened = 0;
    EXPECT_FALSE(sys::File::Open(link, sys::File::Mode::Patch, opened).IsOpen());
    EXPECT_NE(opened, 0);
    EXPECT_FALSE(sys::File::Open(link, sys::File::Mode::ReadNoFollow, opened).IsOpen());
    // Looking at a linked slot is allowed.
    EXPECT_TRUE(sys::File::Open(link, sys::File::Mode::Read, opened).IsOpen());
    std::vector<sys::FolderEntry> entries;
    ASSERT_EQ(sys::ListFolder(dir.folder(), entries), 0);
    for (const sys::FolderEntry& entry : entries) {
        if (entry.name == "LIGLOB.DAT") {
            EXPECT_EQ(entry.type, sys::EntryType::Link);
        }
    }
    EXPECT_EQ(sys::RemoveFile(link), 0);
    EXPECT_EQ(Read(target), "fremd");
}

// The game or DOSBox holds a save's file without sharing while it writes it: the editor's save
// stops before its first byte and names the file.
TEST(FileSystem, AFileHeldByAnotherProgramStopsTheSaveBeforeAnyByte) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to open a file another program holds without sharing";
#else
    SessionFixture f;
    f.tables.Res.entries.resize(kResInUse + 1);
    f.tables.Res.entries[kResFileInUse].text = "A205 %s";
    f.AddSlot(testing::SlotDescription{});
    ASSERT_TRUE(f.session.OpenSaveSlot(1));
    VOk(f.session, "1000");
    const auto before = testing::Snapshot(f.SlotFolder());
    const fs::path held = f.SlotFolder() / "LIGLOB.DAT";
    HANDLE game = ::CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(game, INVALID_HANDLE_VALUE);
    f.TakeMessages();
    const bool saved = f.session.SaveAllFiles();
    ::CloseHandle(game);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(f.session.Modified);
    const std::vector<std::string> messages = f.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "A205 LIGLOB.DAT");
    EXPECT_EQ(testing::Snapshot(f.SlotFolder()), before);
    // Once the game lets go, the same save goes through.
    EXPECT_TRUE(f.session.SaveAllFiles());
#endif
}

// Vorlan.cfg is written as UTF-8 with the system's line ends; a line an older program wrote in
// Windows-1252 still names the right folder.
TEST(Configuration, ReadsUtf8AndWindows1252LinesAndWritesUtf8WithTheSystemsLineEnds) {
    TempDir dir;
    testing::FakeDialogs dialogs;
    const TextTables tables = testing::NumberedTables();
    const std::string path = dir.Write("Vorlan.cfg",
                                       "\xEF\xBB\xBFUFO=C:\\Spiele\\\xC3\x9C"
                                       "ber See\\UFO\r\n"
                                       "XCOM=C:\\Spiele\\\xDC"
                                       "ber See\\TFTD\r\n"
                                       "BACKUPDIR=D:\\Sicherungen\n");
    Configuration config;
    ASSERT_TRUE(ReadConfiguration(config, path));
    EXPECT_EQ(config.UfoFolder,
              "C:\\Spiele\\\xC3\x9C"
              "ber See\\UFO");
    EXPECT_EQ(config.XComFolder,
              "C:\\Spiele\\\xC3\x9C"
              "ber See\\TFTD");
    EXPECT_EQ(config.BackupDir, "D:\\Sicherungen");

    ASSERT_TRUE(WriteConfiguration(config, path, dialogs, tables.Fehler));
    const std::string end(sys::LineEnd());
    EXPECT_EQ(testing::ReadWholeFile(sys::PathOf(path)),
              "UFO=C:\\Spiele\\\xC3\x9C"
              "ber See\\UFO" +
                  end + "XCOM=C:\\Spiele\\\xC3\x9C" + "ber See\\TFTD" + end +
                  "BACKUPDIR=D:\\Sicherungen" + end);
}

// A file too large to be read holds lines the program does not own; it is not replaced by two.
TEST(Configuration, AFileThatCannotBeReadWholeIsNotOverwritten) {
    TempDir dir;
    testing::FakeDialogs dialogs;
    const TextTables tables = testing::NumberedTables();
    const std::string content =
        "BACKUPDIR=/sicher\nUFO=/u\n" + std::string(kMaxConfigBytes, '#') + "\n";
    const std::string path = dir.Write("Vorlan.cfg", content);
    EXPECT_FALSE(WriteConfiguration({"/neu", "/neu2", ""}, path, dialogs, tables.Fehler));
    EXPECT_EQ(testing::ReadWholeFile(path), content);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A Windows player unpacks the program anywhere and starts it from Explorer, whose working folder
// is no place for settings; a shell user expects the folder he started it in.
TEST(SettingsFolder, IsTheProgramsFolderOnWindowsAndTheWorkingFolderElsewhere) {
    TempDir working;
    TempDir program;
    const std::string chosen = SettingsFolder(working.folder(), program.folder());
    EXPECT_EQ(chosen, sys::IsWindows() ? program.folder() : working.folder());
    EXPECT_EQ(sys::TypeOf(program.folder() + ".vorlan-probe"), sys::EntryType::Missing);
}

}  // namespace
}  // namespace vorlan
