#include "config/configuration.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "fake_dialogs.h"
#include "temp_dir.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

TEST(Configuration, ReadsKnownKeysInAnyLetterCase) {
    struct Case {
        std::string content;
        Configuration expected;
    };
    const std::string longValue(300, 'p');
    const Case cases[] = {
        {"ufo=D:\\UFO\r\nXcom=D:\\TFTD\n", {"D:\\UFO", "D:\\TFTD", ""}},
        {"UFO=\nXCOM=/games/tftd\nLanguageFile=/t/english.txt\nbackupdir=/b\n",
         {"", "/games/tftd", "/t/english.txt", "/b"}},
        {"UFO=first\nUFO=second\n# comment\nnothing here\n", {"second", "", ""}},
        {"UFO=a=b\n", {"a=b", "", ""}},
        // Blanks around keys and values are no part of them.
        {" UFO \t= /games/ufo \n\tbackupdir= /b\t\n", {"/games/ufo", "", "", "/b"}},
        // A long line is one line: its tail is part of the value, never a key of its own.
        {"UFO=" + longValue + "\n", {longValue, "", ""}},
        {"UFO=" + std::string(250, 'u') + "BACKUPDIR=rest\n",
         {std::string(250, 'u') + "BACKUPDIR=rest", "", "", ""}},
        // A path with a NUL would be cut by the system; the earlier value stays.
        {"BACKUPDIR=/b\nBACKUPDIR=/b" + std::string(1, '\0') + "x\n", {"", "", "", "/b"}},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        Configuration config;
        ASSERT_TRUE(ReadConfiguration(config, dir.Write("Vorlan.cfg", c.content)));
        EXPECT_EQ(config.UfoFolder, c.expected.UfoFolder) << c.content;
        EXPECT_EQ(config.XComFolder, c.expected.XComFolder) << c.content;
        EXPECT_EQ(config.LanguagePath, c.expected.LanguagePath) << c.content;
        EXPECT_EQ(config.BackupDir, c.expected.BackupDir) << c.content;
    }
}

// Only a regular file of bounded size is read: a device that never ends or a huge file is refused
// at once, without growing memory or blocking.
TEST(Configuration, OnlyASmallRegularFileIsRead) {
    testing::TempDir dir;
    const std::string huge = dir.Write("huge.cfg", "UFO=/u\n" + std::string(kMaxConfigBytes, '#'));
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/zero";
#endif
    for (const std::string& path : {dir.folder() + "Vorlan.cfg", device, huge, dir.folder()}) {
        Configuration config;
        EXPECT_FALSE(ReadConfiguration(config, path)) << path;
        EXPECT_TRUE(config.UfoFolder.empty() && config.XComFolder.empty()) << path;
    }
}

// A FIFO nobody writes is refused at once too, instead of waiting for a writer for ever.
TEST(Configuration, AFifoIsRefusedWithoutWaiting) {
#ifdef _WIN32
    GTEST_SKIP()
        << "Windows has no FIFOs in folders (its named pipes live apart, in \\\\.\\pipe\\)";
#else
    testing::TempDir dir;
    const std::string fifo = dir.folder() + "fifo.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Configuration config;
    EXPECT_FALSE(ReadConfiguration(config, fifo));
    EXPECT_TRUE(config.UfoFolder.empty() && config.XComFolder.empty());
#endif
}

// Only a file that is not there at all makes a first start; anything in its place is an error
// the player must hear of.
TEST(Configuration, FirstStartIsAMissingFileOnly) {
    testing::TempDir dir;
    const std::string path = dir.folder() + "Vorlan.cfg";
    EXPECT_TRUE(FirstStart(path));
    EXPECT_TRUE(FirstStart(dir.folder() + "missing/Vorlan.cfg"));
    dir.Write("Vorlan.cfg", "");
    EXPECT_FALSE(FirstStart(path));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(FirstStart(path));
}

TEST(Configuration, RewriteKeepsLinesItDoesNotOwn) {
    testing::TempDir dir;
    const std::string path = dir.Write(
        "Vorlan.cfg", "# my settings\nLANGUAGEFILE=/t/english.txt\nufo=/old\nufo=/older\n");
    testing::FakeDialogs dialogs;
    TextTables tables;
    ASSERT_TRUE(
        WriteConfiguration({"/games/ufo", "/games/tftd", "ignored"}, path, dialogs, tables.Fehler));
    // Written with the line ends of the system's own editors.
    const auto lines = [](std::string text) {
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) {
            text.replace(at, 1, sys::LineEnd());
            at += sys::LineEnd().size();
        }
        return text;
    };
    EXPECT_EQ(
        testing::ReadWholeFile(path),
        lines("# my settings\nLANGUAGEFILE=/t/english.txt\nUFO=/games/ufo\nXCOM=/games/tftd\n"));
    Configuration reread;
    ASSERT_TRUE(ReadConfiguration(reread, path));
    EXPECT_EQ(reread.UfoFolder, "/games/ufo");
    EXPECT_EQ(reread.XComFolder, "/games/tftd");
    EXPECT_EQ(reread.LanguagePath, "/t/english.txt");
    EXPECT_TRUE(dialogs.shown.empty());

    const std::string fresh = dir.folder() + "new.cfg";
    ASSERT_TRUE(WriteConfiguration({"C:\\UFO\\", "", ""}, fresh, dialogs, tables.Fehler));
    EXPECT_EQ(testing::ReadWholeFile(fresh), lines("UFO=C:\\UFO\\\nXCOM=\n"));
}

// The editor window's place survives a rewrite of the file, and a damaged line costs only the
// place, never the folders.
TEST(Configuration, EditorWindowPlaceIsKeptAcrossARewrite) {
    testing::TempDir dir;
    const std::string path =
        dir.Write("Vorlan.cfg", "UFO=/u\nEditorWindow=10,-20,800,600\nEDITORWINDOW=1,2,3,4,max\n");
    Configuration config;
    ASSERT_TRUE(ReadConfiguration(config, path));
    EXPECT_EQ(config.EditorWindow, (WindowPlace{1, 2, 3, 4, true}));

    config.EditorWindow = WindowPlace{-5, 30, 1024, 700, false};
    testing::FakeDialogs dialogs;
    TextTables tables;
    ASSERT_TRUE(WriteConfiguration(config, path, dialogs, tables.Fehler));
    const std::string end(sys::LineEnd());
    EXPECT_EQ(testing::ReadWholeFile(path),
              "UFO=/u" + end + "XCOM=" + end + "EDITORWINDOW=-5,30,1024,700" + end);

    dir.Write("Vorlan.cfg", "UFO=/u\nEDITORWINDOW=10,20,800\n");
    Configuration damaged;
    ASSERT_TRUE(ReadConfiguration(damaged, path));
    EXPECT_EQ(damaged.UfoFolder, "/u");
    EXPECT_FALSE(damaged.EditorWindow.has_value());
}

TEST(Configuration, ShowChangesIsOffUntilSetAndKeptAcrossARewrite) {
    testing::TempDir dir;
    const std::string path = dir.Write("Vorlan.cfg", "UFO=/u\n");
    Configuration config;
    ASSERT_TRUE(ReadConfiguration(config, path));
    EXPECT_FALSE(config.ShowChangesBeforeSave);
    testing::FakeDialogs dialogs;
    TextTables tables;
    const std::string end(sys::LineEnd());
    // Off, the file gets no line for it.
    ASSERT_TRUE(WriteConfiguration(config, path, dialogs, tables.Fehler));
    EXPECT_EQ(testing::ReadWholeFile(path), "UFO=/u" + end + "XCOM=" + end);

    config.ShowChangesBeforeSave = true;
    ASSERT_TRUE(WriteConfiguration(config, path, dialogs, tables.Fehler));
    EXPECT_EQ(testing::ReadWholeFile(path), "UFO=/u" + end + "XCOM=" + end + "SHOWCHANGES=1" + end);
    Configuration again;
    ASSERT_TRUE(ReadConfiguration(again, path));
    EXPECT_TRUE(again.ShowChangesBeforeSave);

    again.ShowChangesBeforeSave = false;
    ASSERT_TRUE(WriteConfiguration(again, path, dialogs, tables.Fehler));
    EXPECT_EQ(testing::ReadWholeFile(path), "UFO=/u" + end + "XCOM=" + end + "SHOWCHANGES=0" + end);
}

TEST(WindowPlace, ParsesOnlyWholeLines) {
    struct Case {
        const char* text;
        std::optional<WindowPlace> expected;
    };
    const Case cases[] = {
        {"0,0,513,326", WindowPlace{0, 0, 513, 326, false}},
        {"-1920,12,800,600,max", WindowPlace{-1920, 12, 800, 600, true}},
        {"", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,2,3,4,max,", std::nullopt},
        {"1,2,0,4", std::nullopt},
        {"1,2,-3,4", std::nullopt},
        {"1, 2,3,4", std::nullopt},
        {"1,2,3x,4", std::nullopt},
        {"1,2,99999999999,4", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseWindowPlace(c.text), c.expected) << c.text;
        if (c.expected) {
            EXPECT_EQ(FormatWindowPlace(*c.expected), c.text);
        }
    }
}

TEST(WindowPlace, FitsOnTheScreen) {
    struct Case {
        WindowPlace kept;
        WindowPlace fitted;
    };
    // A 1280 x 1000 area below a 24-pixel panel; the window is at least 300 x 200.
    const ScreenArea screen{0, 24, 1280, 1000};
    const Case cases[] = {
        {{100, 100, 800, 600, false}, {100, 100, 800, 600, false}},
        // From a second screen to the left, or below this one.
        {{-1500, 100, 800, 600, false}, {0, 100, 800, 600, false}},
        {{100, 2000, 800, 600, true}, {100, 424, 800, 600, true}},
        // Larger than the screen: cut to it, top left on it.
        {{50, 0, 2092, 1038, false}, {0, 24, 1280, 1000, false}},
        // Smaller than the least size.
        {{10, 30, 20, 20, false}, {10, 30, 300, 200, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOnScreen(c.kept, screen, 300, 200), c.fitted) << FormatWindowPlace(c.kept);
    }
}

TEST(WindowPlace, ASecondWindowGoesBesideItsOwnerOrOverItsRightEdge) {
    struct Case {
        const char* what;
        WindowPlace owner;
        int width, height;
        WindowPlace placed;
    };
    const ScreenArea screen{0, 24, 1280, 1000};
    const Case cases[] = {
        {"room on the right", {100, 100, 520, 400, false}, 600, 300, {620, 100, 600, 300, false}},
        {"no room: over the right edge",
         {400, 100, 520, 400, false},
         600,
         300,
         {320, 100, 600, 300, false}},
        {"owner at the screen's right edge",
         {900, 100, 380, 400, false},
         600,
         300,
         {680, 100, 600, 300, false}},
        {"owner partly off the left",
         {-300, 100, 500, 400, false},
         600,
         300,
         {200, 100, 600, 300, false}},
        {"larger than the screen",
         {100, 500, 520, 400, false},
         1500,
         1200,
         {0, 24, 1280, 1000, false}},
        {"lower than the screen allows",
         {100, 900, 520, 100, false},
         600,
         300,
         {620, 724, 600, 300, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.owner, c.width, c.height, screen), c.placed) << c.what;
}

TEST(Configuration, UnwritableFileShowsTheErrorBox) {
    testing::TempDir dir;
    TextTables tables;
    for (int i = 0; i < 35; ++i) {
        AppendText(tables.Fehler, i == 33 ? "Fehler" : i == 34 ? "nicht geschrieben" : "-");
    }
    testing::FakeDialogs dialogs;
    // A folder in the file's place cannot be opened for writing, not even by root.
    std::filesystem::create_directory(dir.path() / "Vorlan.cfg");
    EXPECT_FALSE(WriteConfiguration({}, dir.folder() + "Vorlan.cfg", dialogs, tables.Fehler));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "nicht geschrieben");
    EXPECT_EQ(dialogs.shown[0].title, "Fehler");
}

}  // namespace
}  // namespace vorlan
