/*
 * Tests the search for game folders. SteamLibraries parses Steam's library list, and
 * GameSearchPlaces turns a home folder and Steam folders into places to walk. GameSearch is driven
 * by repeated Step calls until Step returns false. It reports each folder whose slot subfolders
 * hold complete saves, with their count and the game they agree on. The tests build real trees in
 * a temporary folder, with decoys and links, and compare the sorted findings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/game_search.h"
#include "slot_builder.h"
#include "temp_dir.h"

namespace vorlan {
namespace {

using testing::SlotDescription;
using testing::TempDir;

void WriteGameSlot(const std::filesystem::path& folder, int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.noise = false;
    testing::WriteSlot(folder, slot);
}

// Creates any missing parent folders first, since the stream alone cannot open a file in a folder
// that does not exist.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Steam's library list as Steam writes it: backslashes doubled, the first library Steam's own.
std::string LibraryList(const std::vector<std::filesystem::path>& libraries) {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        std::string path = testing::Utf8Of(libraries[i]);
        std::string escaped;
        // Each backslash becomes two, as in Steam's own file, so SteamLibraries must undo the
        // doubling to get the real path back.
        for (const char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + escaped +
               "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"7760\"\t\t\"12345\"\n"
               "\t\t}\n\t}\n";
    }
    return vdf + "}\n";
}

// Calls Step(1) until it returns false, then checks that the search reports itself done and saw at
// least one folder. The findings are sorted by folder so that the comparison does not depend on
// the order of the walk.
std::vector<FoundGame> SearchAll(const SearchHome& home) {
    GameSearch search(GameSearchPlaces(home));
    int steps = 0;
    while (search.Step(1)) ++steps;
    EXPECT_GT(search.FoldersSeen(), 0);
    EXPECT_TRUE(search.Done());
    std::vector<FoundGame> found = search.Found();
    std::sort(found.begin(), found.end(),
              [](const FoundGame& a, const FoundGame& b) { return a.folder < b.folder; });
    return found;
}

TEST(GameSearch, SteamLibrariesAreReadFromBothFormsOfTheList) {
    const struct {
        const char* what;
        std::string vdf;
        std::vector<std::string> libraries;
    } cases[] = {
        {"present form",
         "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" "
         "\"apps\" { \"7760\" \"1\" } } \"1\" { \"path\" \"D:\\\\Spiele\\\\SteamLibrary\" } }",
         {"C:\\Program Files (x86)\\Steam", "D:\\Spiele\\SteamLibrary"}},
        {"older form",
         "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n\t\"1\"\t\"E:\\\\Steam\"\n}",
         {"E:\\Steam"}},
        {"comments, quotes and braces inside a path",
         "// written by Steam\n\"libraryfolders\" { \"0\" { \"path\" \"/mnt/a \\\"b\\\" {c}\" } }",
         {"/mnt/a \"b\" {c}"}},
        {"an app numbered like a library is no library",
         "\"libraryfolders\" { \"0\" { \"path\" \"/x\" \"apps\" { \"1\" \"2\" } } }",
         {"/x"}},
        {"cut short", "\"libraryfolders\" { \"0\" { \"path\"", {}},
    };
    // The present form nests a path key under each numbered entry. The older form gives the path
    // as the numbered key's own value and has other keys beside it, such as TimeNextStatsReport,
    // that name no library. A list cut short yields no library at all.
    for (const auto& c : cases) EXPECT_EQ(SteamLibraries(c.vdf), c.libraries) << c.what;
}

// The places these games live: a second Steam library named only in Steam's list, with a game of
// Steam's own and one in a Proton prefix; a GOG and a DOSBox folder in the home folder; and
// around them what must not count.
TEST(GameSearch, FindsTheGamesWhereTheyLiveAndTellsThemApart) {
    TempDir dir;
    const std::filesystem::path home = dir.path() / "home";
    const std::filesystem::path steam = home / ".local" / "share" / "Steam";
    const std::filesystem::path library = dir.path() / "SteamLibrary";
    WriteText(steam / "steamapps" / "libraryfolders.vdf", LibraryList({steam, library}));
    const std::filesystem::path steamUfo =
        library / "steamapps" / "common" / "XCom UFO Defense" / "XCOM";
    WriteGameSlot(steamUfo / "GAME_1", 0);
    const std::filesystem::path proton =
        library / "steamapps" / "compatdata" / "7650" / "pfx" / "drive_c" / "Games" / "TFTD";
    WriteGameSlot(proton / "GAME_4", 1);
    const std::filesystem::path gog = home / "GOG Games" / "X-COM Terror from the Deep" / "TFD";
    WriteGameSlot(gog / "GAME_2", 1);
    const std::filesystem::path dosbox = home / "dosbox" / "UFO";
    WriteGameSlot(dosbox / "GAME_1", 0);
    // The lowercase game_10 still counts as a slot, so the DOSBox folder is expected with two
    // slots.
    WriteGameSlot(dosbox / "game_10", 0);
    // A slot that lacks a file, folders named like slots that are none, and a file GAME_5.
    SlotDescription partial;
    partial.missing = {"UP.DAT"};
    // The Kopie folder must not appear: GAME_1 lacks UP.DAT, GAME_11 and GAME_01 are no slot
    // names, and GAME_5 is a file.
    testing::WriteSlot(home / "Kopie" / "GAME_1", partial);
    WriteGameSlot(home / "Kopie" / "GAME_11", 0);
    WriteGameSlot(home / "Kopie" / "GAME_01", 0);
    WriteText(home / "Kopie" / "GAME_5", "no folder");
    // Deeper in the home folder than a search goes.
    WriteGameSlot(home / "a" / "b" / "c" / "d" / "e" / "GAME_1", 0);

    SearchHome searched;
    searched.home = testing::Utf8Of(home);
    searched.steamFolders = {testing::Utf8Of(steam)};
    // Each expectation is the folder, the game and the slot count. Steam's own library comes first
    // in the list and is searched too, but it holds no game.
    std::vector<FoundGame> expected = {
        {testing::Utf8Of(steamUfo), 0, 1},
        {testing::Utf8Of(proton), 1, 1},
        {testing::Utf8Of(dosbox), 0, 2},
        {testing::Utf8Of(gog), 1, 1},
    };
    std::sort(expected.begin(), expected.end(),
              [](const FoundGame& a, const FoundGame& b) { return a.folder < b.folder; });
    EXPECT_EQ(SearchAll(searched), expected);

    if (!testing::CanMakeLinks()) GTEST_SKIP() << testing::kNoLinks;
    // Links out of the tree lead to games the search must not reach: from the home folder, from
    // inside a slot's parent and as a place of its own.
    const std::filesystem::path elsewhere = dir.path() / "elsewhere";
    WriteGameSlot(elsewhere / "UFO" / "GAME_1", 1);
    testing::MakeLink(elsewhere, home / "Verknuepfung");
    // If this link were followed, a slot of game 1 would join two of game 0. The folder would then
    // be reported with three slots and no game, as the next test shows for slots that disagree.
    testing::MakeLink(elsewhere / "UFO" / "GAME_1", dosbox / "GAME_3");
    testing::MakeLink(elsewhere, home / "Games");
    EXPECT_EQ(SearchAll(searched), expected);
}

TEST(GameSearch, SlotsThatDisagreeTellNoGameAndTheSearchStopsAtItsBound) {
    TempDir dir;
    WriteGameSlot(dir.path() / "Mix" / "GAME_1", 0);
    WriteGameSlot(dir.path() / "Mix" / "GAME_2", 1);
    for (int i = 0; i < 5; ++i) std::filesystem::create_directories(dir.path() / std::to_string(i));
    const std::vector<SearchPlace> places = {{testing::Utf8Of(dir.path()), 1}};

    GameSearch search(places);
    while (search.Step(100)) {
    }
    ASSERT_EQ(search.Found().size(), 1u);
    EXPECT_EQ(search.Found()[0].folder, testing::Utf8Of(dir.path() / "Mix"));
    EXPECT_EQ(search.Found()[0].slotCount, 2);
    // Slots of games 0 and 1 disagree, so the folder is still found with both slots counted, but
    // with no game.
    EXPECT_EQ(search.Found()[0].game, std::nullopt);

    // With a bound of 3, the search stops after three folders even though the tree holds more: the
    // root, Mix, its two slots and five empty folders.
    GameSearch bounded(places, 3);
    while (bounded.Step(100)) {
    }
    EXPECT_EQ(bounded.FoldersSeen(), 3);
}

}  // namespace
}  // namespace vorlan
