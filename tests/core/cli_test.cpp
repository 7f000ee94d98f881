/*
 * Drives the command-line front end through the Cli helper, which runs one command against a
 * SessionFixture's slot folders and returns its exit code and what it wrote to standard output and
 * standard error. Each test first builds a save slot from a SlotDescription, then checks the JSON
 * of dump, the bytes left by resave, the slot list, and how the game is taken from --game or from
 * the files. The cases expect 0 for success and 2 for misuse or a refused game; a missing or empty
 * slot gives 1, except with check, which gives 2. Data goes to stdout and messages to stderr.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session/file_reason.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::PartsLine;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

TEST(Cli, DumpShowsWhatTheEditorReadWithTextsInUtf8) {
    SessionFixture f(1);
    SlotDescription slot;
    slot.gameKind = 1;
    slot.saveName = "M\xFCnchen";  // München
    // Negative money checks that the stored value is dumped signed.
    slot.money = -5;
    slot.year = 2041;
    slot.bases.push_back({2, 7, {}});
    slot.countries[15].funding[11] = 321;
    slot.missing = {"UP.DAT"};
    const auto folder = f.AddSlot(slot);
    // The fixture is made for game kind 1 and the command names tftd, so stderr gets no line
    // saying which game was taken.
    const CliRun run = Cli(f, {"dump", folder.string(), "--game", "tftd"});
    ASSERT_EQ(run.code, 0) << run.err;
    // UP.DAT is left out of the slot, so the load reports it in one stderr line starting "F1
    // UP.DAT" followed by PartsLine(). The dump then marks it false under files, while DIPLOM.DAT,
    // which is present, is true.
    EXPECT_EQ(run.err, "F1 UP.DAT" + PartsLine() + "\n");
    const auto dump = nlohmann::json::parse(run.out);
    EXPECT_EQ(dump["game"], "tftd");
    // The save name is stored as the single byte 0xFC and must come out as the two UTF-8 bytes C3
    // BC, so dump converts the game's texts instead of copying their bytes.
    EXPECT_EQ(dump["saveName"], "M\xC3\xBCnchen");
    EXPECT_EQ(dump["money"], -5);
    EXPECT_EQ(dump["date"]["year"], 2041);
    EXPECT_EQ(dump["date"]["weekday"], slot.weekday);
    EXPECT_EQ(dump["files"]["UP.DAT"], false);
    EXPECT_EQ(dump["files"]["DIPLOM.DAT"], true);
    EXPECT_EQ(dump["baseLoc"][2], 7);
    // craftLoc and craftNumber are dumped at their full length of 50 entries and funding.pact at
    // 16, whatever the slot holds.
    EXPECT_EQ(dump["craftLoc"].size(), 50u);
    EXPECT_EQ(dump["craftNumber"].size(), 50u);
    EXPECT_EQ(dump["funding"]["pact"].size(), 16u);
    // The value set on countries[15].funding[11] comes back at funding[15][11], so the dump keeps
    // the country-then-entry order.
    EXPECT_EQ(dump["funding"]["funding"][15][11], 321);
}

TEST(Cli, ResaveKeepsTheBytesAndSavesWhatASlotLackingAFileHolds) {
    SessionFixture f;
    const auto whole = f.AddSlot(SlotDescription{}, 1);
    SlotDescription broken;
    broken.missing = {"DIPLOM.DAT"};
    const auto partial = f.AddSlot(broken, 2);
    // The folder's bytes are snapshotted before the command, so the test can show that resave left
    // them untouched.
    const auto before = testing::Snapshot(whole);
    const CliRun good = Cli(f, {"resave", whole.string(), "--game", "ufo"});
    EXPECT_EQ(good.code, 0);
    // Nothing was edited, so nothing was written.
    EXPECT_EQ(good.err, GetTextFmt(f.tables.Res, kResNothingToSave) + "\n");
    EXPECT_EQ(testing::Snapshot(whole), before);
    // A slot lacking a file saves the others and names the one it left alone.
    const CliRun partly = Cli(f, {"resave", partial.string(), "--game", "ufo"});
    EXPECT_EQ(partly.code, 0);
    // For the partial slot, stderr gets three lines in this order: the load's line naming the
    // missing file, the same nothing-to-save text as before, and the kResFilesLeftAlone text
    // filled with that file's name. The exit code stays 0.
    EXPECT_EQ(partly.err, "F1 DIPLOM.DAT" + PartsLine() + "\n" +
                              GetTextFmt(f.tables.Res, kResNothingToSave) + "\n" +
                              GetTextFmt(f.tables.Res, kResFilesLeftAlone, "DIPLOM.DAT") + "\n");
}

TEST(Cli, SlotsListsTheTenButtons) {
    SessionFixture f;
    SlotDescription slot;
    slot.saveName = "Erster";
    f.AddSlot(slot, 1);
    const CliRun run = Cli(f, {"slots", f.dir.path().string()});
    EXPECT_EQ(run.code, 0);
    // The first 18 characters are three tab-separated lines of slot number and name: 9 for
    // "1\tErster\n", 5 for "2\tA1\n" and 4 for "3\tA1". Slots 2 and 3, for which no slot was
    // added, show the name A1.
    EXPECT_EQ(run.out.substr(0, 18), "1\tErster\n2\tA1\n3\tA1");
}

// A folder without any game file is told in one line, not in one for each file and that line.
TEST(Cli, EmptySlotIsOneMessage) {
    SessionFixture f;
    // GAME_4 is created as an empty folder, so the slot exists but holds no file.
    const std::filesystem::path empty = f.dir.path() / "GAME_4";
    std::filesystem::create_directories(empty);
    for (const char* command : {"dump", "resave", "check"}) {
        for (const bool withGame : {true, false}) {
            std::vector<std::string> args{command, empty.string()};
            if (withGame) args.insert(args.end(), {"--game", "ufo"});
            const CliRun run = Cli(f, args);
            // check fails with 2 on an empty slot, while dump and resave fail with 1. With or
            // without --game the message is the same single line, and stdout stays empty.
            EXPECT_EQ(run.code, std::string(command) == "check" ? 2 : 1) << command;
            EXPECT_EQ(run.err, "no game files in the slot folder: " + empty.string() + "\n");
            EXPECT_TRUE(run.out.empty());
        }
    }
}

// The game is told by the sizes of the slot's files: a slot of the other game is refused before
// anything is read or written, and a command without --game says which game it took.
TEST(Cli, TheGameIsToldByTheFilesAndTheOtherGameIsRefused) {
    SessionFixture f;
    SlotDescription slot;
    slot.gameKind = 1;
    const std::string folder = f.AddSlot(slot).string();
    const auto before = Snapshot(folder);
    const std::vector<std::vector<std::string>> commands = {
        {"dump", folder},   {"resave", folder},  {"check", folder},          {"apply", folder, "-"},
        {"backup", folder}, {"backups", folder}, {"restore", folder, "x-y"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> wrong = command;
        // --game ufo goes in after the command and folder, so "apply folder -" becomes "apply
        // folder --game ufo -" and restore keeps x-y last.
        wrong.insert(wrong.begin() + 2, {"--game", "ufo"});
        // The "{}" gives apply, whose patch argument is "-", something to read; the game check
        // must refuse all the same.
        const CliRun refused = Cli(f, wrong, "{}");
        EXPECT_EQ(refused.code, 2);
        EXPECT_EQ(refused.err, "the files in " + folder + " belong to tftd, not to ufo\n");
        EXPECT_TRUE(refused.out.empty());
    }
    // No refused command, backup and restore included, changed a byte of the slot.
    EXPECT_EQ(Snapshot(folder), before);

    const CliRun dump = Cli(f, {"dump", folder});
    EXPECT_EQ(dump.code, 0);
    // Without --game the game comes from the file sizes and stderr says so in one line. With a
    // matching --game, as next, stderr stays empty.
    EXPECT_EQ(dump.err, "game: tftd (told by the sizes of the slot's files)\n");
    EXPECT_EQ(nlohmann::json::parse(dump.out)["game"], "tftd");
    const CliRun given = Cli(f, {"dump", folder, "--game", "tftd"});
    EXPECT_EQ(given.code, 0);
    EXPECT_TRUE(given.err.empty()) << given.err;

    // Files that tell no game (every file of a size both games share, or none at all) need it.
    SlotDescription shared;
    shared.missing = {"BASE.DAT",    "SOLDIER.DAT",  "CRAFT.DAT",  "UP.DAT",
                      "PRODUCT.DAT", "RESEARCH.DAT", "PROJECT.DAT"};
    const std::string untold = f.AddSlot(shared, 2).string();
    const CliRun unknown = Cli(f, {"check", untold});
    EXPECT_EQ(unknown.code, 2);
    // The message must ask for --game ufo|tftd, and the exit code is 2, as for other misuse.
    EXPECT_NE(unknown.err.find("give --game ufo|tftd"), std::string::npos) << unknown.err;
}

TEST(Cli, MisuseIsReportedAndHelpIsGiven) {
    SessionFixture f;
    // Each case pairs arguments with an exit code. No command, an unknown command, --game without
    // a value, an unknown game, an unknown option and slots without a folder are misuse (2). A
    // folder that does not exist gives 1. --help at any place and --version give 0.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 2},
        {{"launch"}, 2},
        {{"dump", "x", "--game"}, 2},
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
        // Success must print to stdout and failure to stderr; neither may leave its stream empty.
        EXPECT_FALSE((code == 0 ? run.out : run.err).empty());
    }
    const CliRun version = Cli(f, {"--version"});
    EXPECT_TRUE(version.out.starts_with("vorlan-cli ")) << version.out;
    // The prefix "vorlan-cli " has 11 characters, so index 11 is the first character of the
    // version, which must be a digit.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.out.at(11)))) << version.out;
    EXPECT_TRUE(version.err.empty());
}

}  // namespace
}  // namespace vorlan
