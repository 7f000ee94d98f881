#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::PartsLine;
using testing::SessionFixture;
using testing::SlotDescription;

TEST(Cli, DumpShowsWhatTheEditorReadWithTextsInUtf8) {
    SessionFixture f(1);
    SlotDescription slot;
    slot.gameKind = 1;
    slot.saveName = "M\xFCnchen";  // München
    slot.money = -5;
    slot.year = 2041;
    slot.bases.push_back({2, 7, {}});
    slot.countries[15].funding[11] = 321;
    slot.missing = {"UP.DAT"};
    const auto folder = f.AddSlot(slot);
    const CliRun run = Cli(f, {"dump", folder.string(), "--game", "tftd"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "F1 UP.DAT" + PartsLine() + "\n");
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["game"], "tftd");
    EXPECT_EQ(dump["saveName"], "M\xC3\xBCnchen");
    EXPECT_EQ(dump["money"], -5);
    EXPECT_EQ(dump["date"]["year"], 2041);
    EXPECT_EQ(dump["date"]["weekday"], slot.weekday);
    EXPECT_EQ(dump["files"]["UP.DAT"], false);
    EXPECT_EQ(dump["files"]["DIPLOM.DAT"], true);
    EXPECT_EQ(dump["baseLoc"][2], 7);
    EXPECT_EQ(dump["craftLoc"].size(), 50u);
    EXPECT_EQ(dump["craftNumber"].size(), 50u);
    EXPECT_EQ(dump["funding"]["pact"].size(), 16u);
    EXPECT_EQ(dump["funding"]["funding"][15][11], 321);
}

TEST(Cli, ResaveKeepsTheBytesAndFailsWhenTheSaveDoes) {
    SessionFixture f;
    const auto whole = f.AddSlot(SlotDescription{}, 1);
    SlotDescription broken;
    broken.missing = {"DIPLOM.DAT"};
    const auto partial = f.AddSlot(broken, 2);
    const auto before = testing::Snapshot(whole);
    const CliRun good = Cli(f, {"resave", whole.string(), "--game", "ufo"});
    EXPECT_EQ(good.code, 0);
    // Nothing was edited, so nothing was written.
    EXPECT_EQ(good.err, GetTextFmt(f.tables.Res, kResNothingToSave) + "\n");
    EXPECT_EQ(testing::Snapshot(whole), before);
    const CliRun bad = Cli(f, {"resave", partial.string(), "--game", "ufo"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "F1 DIPLOM.DAT" + PartsLine() + "\nA20\n");
}

TEST(Cli, SlotsListsTheTenButtons) {
    SessionFixture f;
    SlotDescription slot;
    slot.saveName = "Erster";
    f.AddSlot(slot, 1);
    const CliRun run = Cli(f, {"slots", f.dir.path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.substr(0, 18), "1\tErster\n2\tA1\n3\tA1");
}

// A folder without any game file is told in one line, not in one for each file and that line.
TEST(Cli, EmptySlotIsOneMessage) {
    SessionFixture f;
    const std::filesystem::path empty = f.dir.path() / "GAME_4";
    std::filesystem::create_directories(empty);
    for (const char* command : {"dump", "resave"}) {
        const CliRun run = Cli(f, {command, empty.string(), "--game", "ufo"});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, "no game files in the slot folder: " + empty.string() + "\n");
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(Cli, MisuseIsReportedAndHelpIsGiven) {
    SessionFixture f;
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 2},
        {{"launch"}, 2},
        {{"dump", "x"}, 2},
        {{"dump", "x", "--game", "doom"}, 2},
        {{"resave", "x", "--spiel", "ufo"}, 2},
        {{"slots"}, 2},
        {{"dump", (f.dir.path() / "none").string(), "--game", "ufo"}, 1},
        {{"--help"}, 0},
        {{"dump", "--help"}, 0},
        {{"slots", "--help"}, 0},
        {{"resave", "x", "--help"}, 0},
        {{"--version"}, 0},
    };
    for (const auto& [args, code] : cases) {
        const CliRun run = Cli(f, args);
        EXPECT_EQ(run.code, code) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE((code == 0 ? run.out : run.err).empty());
    }
    const CliRun version = Cli(f, {"--version"});
    EXPECT_TRUE(version.out.starts_with("vorlan-cli ")) << version.out;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.out.at(11)))) << version.out;
    EXPECT_TRUE(version.err.empty());
}

}  // namespace
}  // namespace vorlan
