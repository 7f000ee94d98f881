/*
 * Runs the command line tool's "check" and "apply" commands from start to finish. Each test builds
 * save slots in a SessionFixture and runs Cli with an argument list, plus standard input where a
 * patch is needed. It then compares the exit code, standard output and standard error held in the
 * returned CliRun. Exit code 0 means nothing was found, 1 means at least one finding, and 2 means
 * bad arguments or a folder without a save. Text output prints one finding per line in the
 * fixture's loaded language, while --json gives a "findings" array of objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"
#include "model/base_record.h"
#include "session_fixture.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::SessionFixture;
using testing::SlotDescription;

// The findings' texts as the program shows them, from the shipped German language file.
void UseGermanTexts(SessionFixture& f) {
    // The file is read whole and in binary, so its bytes reach ParseLanguageText unchanged.
    std::ifstream in(std::string(VORLAN_DATA_DIR) + "/Language.txt", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // The tables start empty here, so only entries from the German file are present when the
    // expected texts are compared.
    f.tables = TextTables{};
    ParseLanguageText(f.tables, content.str());
}

std::string GameName(int game) {
    // Game 0 gives "ufo" and any other value gives "tftd", the two --game values the tests pass.
    return game == 0 ? "ufo" : "tftd";
}

// A slot as a player's would be: base "Nord" with a finished hangar, living quarters and alien
// containment, its craft at home, a soldier and a live alien. Nothing to find.
SlotDescription PlayedSlot(int game) {
    SlotDescription slot;
    slot.gameKind = game;
    TBasisTeil base;
    base.name = "Nord";
    // Cells 7, 8, 13 and 14 are two neighbouring pairs six cells apart, so the four parts form one
    // hangar, which holds one craft as the second test's text confirms.
    base.layout[7] = kHangarTopLeft;
    base.layout[8] = kHangarTopRight;
    base.layout[13] = kHangarBottomLeft;
    base.layout[14] = kHangarBottomRight;
    base.layout[2] = 1;  // living quarters
    base.layout[3] = 8;  // alien containment
    // 5 and 10 staff plus the one soldier make 16 people, well inside the 50 that one living
    // quarters holds according to the apply test.
    base.staff1 = 5;
    base.staff2 = 10;
    slot.bases.push_back({0, 0, base});
    testing::SoldierDescription soldier;
    soldier.name = "Alpha";
    slot.soldiers = {soldier};
    testing::CraftLocation craft;
    craft.location = 1;
    slot.crafts = {craft};
    slot.aliens = {{1, 6, 0}};
    return slot;
}

// Both games are run, each in text mode and then in JSON mode.
TEST(CheckCli, APlayedSlotHasNothingToReport) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        const auto folder = f.AddSlot(PlayedSlot(game)).string();
        const CliRun text = Cli(f, {"check", folder, "--game", GameName(game)});
        EXPECT_EQ(text.code, 0) << text.err;
        // With no findings, text mode prints nothing at all and still exits 0.
        EXPECT_EQ(text.out, "");
        const CliRun json = Cli(f, {"check", folder, "--game", GameName(game), "--json"});
        EXPECT_EQ(json.code, 0) << json.err;
        // The output is compared as parsed JSON, so key order and whitespace do not matter.
        EXPECT_EQ(nlohmann::json::parse(json.out), nlohmann::json::parse(R"({"findings": []})"));
    }
}

TEST(CheckCli, BrokenLinksAndLimitsAreListedAsTextAndJson) {
    SessionFixture f(1);
    UseGermanTexts(f);
    SlotDescription slot = PlayedSlot(1);
    // A soldier in transfer that no transfer delivers, and a second craft for the one hangar.
    testing::SoldierDescription moving;
    moving.name = "Bravo";
    // A base of -1 puts the soldier in transfer; no transfer in the slot brings him, which breaks
    // a link.
    moving.base = -1;
    slot.soldiers.push_back(moving);
    testing::CraftLocation second;
    second.location = 2;
    second.slot = 1;
    slot.crafts.push_back(second);
    const auto folder = f.AddSlot(slot).string();

    const CliRun text = Cli(f, {"check", folder, "--game", "tftd"});
    // Any finding makes the exit code 1.
    EXPECT_EQ(text.code, 1) << text.err;
    // The link finding is printed before the limit finding, one per line.
    EXPECT_EQ(text.out,
              "Soldat 'Bravo' ist im Transfer, aber kein Transfer bringt ihn an.\n"
              "Stützpunkt 'Nord' hat fertige Sub-Hangars für 1 U-Boot, aber 2 gehören zu ihm.\n");

    const CliRun json = Cli(f, {"check", folder, "--game", "tftd", "--json"});
    EXPECT_EQ(json.code, 1) << json.err;
    const auto findings = nlohmann::json::parse(json.out)["findings"];
    ASSERT_EQ(findings.size(), 2u);
    // A soldier in transfer is at no base, so "base" is null. The record is soldier 1 because
    // "Alpha" from PlayedSlot is soldier 0.
    EXPECT_EQ(findings[0], nlohmann::json::parse(R"({"kind": "link",
        "rule": "soldier-not-delivered", "base": null,
        "records": [{"kind": "soldier", "index": 1}],
        "text": "Soldat 'Bravo' ist im Transfer, aber kein Transfer bringt ihn an."})"));
    // The second craft makes 2 against the hangar's limit of 1, and "incoming" is 0 because no
    // transfer brings a craft.
    EXPECT_EQ(findings[1], nlohmann::json::parse(R"({"kind": "limit",
        "rule": "craft-beyond-hangars", "base": 0, "count": 2, "limit": 1, "incoming": 0,
        "text": "Stützpunkt 'Nord' hat fertige Sub-Hangars für 1 U-Boot, aber 2 gehören zu ihm."})"));
}

// Of a missing file the data holds defaults, which would make every record it bears on look
// wrong: the check names the file once and leaves its rules unjudged.
TEST(CheckCli, AMissingFileIsNamedOnceAndItsRulesAreNotJudged) {
    struct Case {
        const char* file;
        const char* expected;
    };
    for (const Case& c :
         {Case{"RESEARCH.DAT",
               "RESEARCH.DAT fehlt oder ist zu kurz; deshalb nicht geprüft: "
               "Forschungsprojekte.\n"},
          Case{"BASE.DAT",
               "BASE.DAT fehlt oder ist zu kurz; deshalb nicht geprüft: Soldaten, "
               "Fahrzeuge, lebende Aliens, Transfers, Forschungsprojekte, Lager.\n"}}) {
        SCOPED_TRACE(c.file);
        SessionFixture f(0);
        UseGermanTexts(f);
        SlotDescription slot = PlayedSlot(0);
        // A project under way and the scientists' transfer give the rules that depend on the
        // removed file something they would otherwise judge.
        slot.bases[0].base.projectValues[10] = 20;  // a project under way
        slot.transfers = {{255, 0, 24, kTransferScientists, 0, 5}};
        const auto folder = f.AddSlot(slot);
        // The file is removed after AddSlot has written it, so the slot is complete except for
        // this one file.
        std::filesystem::remove(folder / c.file);
        const CliRun run = Cli(f, {"check", folder.string(), "--game", "ufo"});
        EXPECT_EQ(run.code, 1) << run.err;
        // Only the unread-file finding appears, listing the groups of rules left unjudged;
        // BASE.DAT leaves more groups unjudged than RESEARCH.DAT.
        EXPECT_EQ(run.out, c.expected);
        const auto findings = nlohmann::json::parse(
            Cli(f, {"check", folder.string(), "--game", "ufo", "--json"}).out)["findings"];
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0]["kind"], "unread");
        EXPECT_EQ(findings[0]["file"], c.file);
    }
    // Files no check reads are findings all the same: the game needs them.
    for (const std::string file : {"SAVEINFO.DAT", "LIGLOB.DAT"}) {
        SCOPED_TRACE(file);
        SessionFixture f(0);
        UseGermanTexts(f);
        const auto folder = f.AddSlot(PlayedSlot(0));
        std::filesystem::remove(folder / file);
        const CliRun run = Cli(f, {"check", folder.string(), "--game", "ufo"});
        EXPECT_EQ(run.code, 1) << run.err;
        EXPECT_EQ(run.out, file + " fehlt oder ist zu kurz; das Spiel braucht die Datei.\n");
    }
}

TEST(CheckCli, ApplyNamesWhatItsPatchBringsInButSavesIt) {
    SessionFixture f(0);
    UseGermanTexts(f);
    const auto folder = f.AddSlot(PlayedSlot(0)).string();
    const std::vector<std::string> apply{"apply", folder, "--game", "ufo", "-", "--no-backup"};
    // "-" makes apply read the patch from standard input. 45 engineers, 10 scientists and the one
    // soldier make 56 people against 50.
    const CliRun crowded = Cli(f, apply, R"({"bases": {"0": {"staff": [45, 10]}}})");
    // Apply still succeeds and saves; the finding it newly causes goes to standard error with the
    // prefix "check:".
    EXPECT_EQ(crowded.code, 0) << crowded.err;
    EXPECT_NE(crowded.err.find("check: Stützpunkt 'Nord' hat fertigen Wohnraum für 50 Personen, "
                               "beherbergt aber 56"),
              std::string::npos)
        << crowded.err;
    // The saved slot now fails check, which shows the overcrowded patch was written.
    EXPECT_EQ(Cli(f, {"check", folder, "--game", "ufo"}).code, 1);
    // Beyond the same limit already: nothing new to name.
    const CliRun further = Cli(f, apply, R"({"bases": {"0": {"staff": [46, 10]}}})");
    EXPECT_EQ(further.code, 0) << further.err;
    EXPECT_EQ(further.err.find("check:"), std::string::npos) << further.err;
}

TEST(CheckCli, BadArgumentsAndFoldersWithoutASaveExitWithTwo) {
    SessionFixture f;
    const auto folder = f.AddSlot(PlayedSlot(0)).string();
    SlotDescription empty;
    // Every game file is listed as missing, so this slot, written as slot 2, holds no save.
    empty.missing.assign(kGameFileNames.begin(), kGameFileNames.end());
    const auto nothing = f.AddSlot(empty, 2).string();
    // This path is never created.
    const std::string none = (f.dir.path() / "none").string();
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"check", folder, "--game"}, 2},
        {{"check", folder, "--game", "doom"}, 2},
        {{"check", folder, "--game", "ufo", "--xml"}, 2},
        {{"check", none, "--game", "ufo"}, 2},
        {{"check", nothing, "--game", "ufo"}, 2},
        {{"check", folder, "--help"}, 0},
    };
    for (const auto& [args, code] : cases) {
        const CliRun run = Cli(f, args);
        EXPECT_EQ(run.code, code) << args.back();
        // Each failure explains itself on standard error, and --help prints to standard output.
        EXPECT_FALSE((code == 0 ? run.out : run.err).empty());
    }
}

}  // namespace
}  // namespace vorlan
