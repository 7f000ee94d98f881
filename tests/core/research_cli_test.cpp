/*
 * Runs the command line's dump on a save slot built for each game and parses the JSON it prints.
 * The test checks that the research, production, facility and Ufopaedia arrays have the game's
 * length, and that the flags and one base's project count and value set in the slot come back at
 * their own indices.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

TEST(ResearchCli, DumpGivesEveryFlagOfTheFilesAndTheProjects) {
    struct Game {
        int kind;
        std::size_t topics, items, entries;
    };
    // Game kind 0 has 96 topics, 35 items and 116 Ufopaedia entries; kind 1 has 94, 43 and 122.
    for (const Game& game : {Game{0, 96, 35, 116}, Game{1, 94, 43, 122}}) {
        SCOPED_TRACE(game.kind);
        SessionFixture f(game.kind);
        SlotDescription slot;
        slot.gameKind = game.kind;
        // The dump lists this base under index 2, so its project arrays are read from bases[2].
        slot.bases.push_back({2, 3, {}});
        slot.bases[0].base.projectCounts[5] = 12;
        slot.bases[0].base.projectValues[5] = 340;
        slot.researched = {4};
        // The last topic and, below, the last Ufopaedia entry are set to show that the arrays
        // reach their full length and are not cut one short.
        slot.researchable = {static_cast<int>(game.topics) - 1};
        slot.productionUnlocked = {0};
        slot.facilitiesUnlocked = {9};
        slot.ufopaediaUnlocked = {static_cast<int>(game.entries) - 1};
        const auto folder = f.AddSlot(slot);
        std::ostringstream out, err;
        const std::vector<std::string> args{"dump", folder.string(), "--game",
                                            game.kind == 0 ? "ufo" : "tftd"};
        // A nonzero exit fails here with the command's error text, before the output is parsed.
        ASSERT_EQ(RunCli(args, out, err, f.tables), 0) << err.str();
        const auto dump = nlohmann::json::parse(out.str());
        const auto& research = dump["research"];
        ASSERT_EQ(research["researched"].size(), game.topics);
        ASSERT_EQ(research["researchable"].size(), game.topics);
        EXPECT_EQ(research["researched"][4], true);
        EXPECT_EQ(research["researched"][3], false);
        EXPECT_EQ(research["researchable"][game.topics - 1], true);
        ASSERT_EQ(dump["production"].size(), game.items);
        EXPECT_EQ(dump["production"][0], true);
        EXPECT_EQ(dump["production"][1], false);
        // Both games list 17 facilities.
        ASSERT_EQ(dump["facilities"].size(), 17u);
        EXPECT_EQ(dump["facilities"][9], true);
        ASSERT_EQ(dump["ufopaedia"].size(), game.entries);
        EXPECT_EQ(dump["ufopaedia"][game.entries - 1], true);
        EXPECT_EQ(dump["bases"][2]["projectCounts"][5], 12);
        EXPECT_EQ(dump["bases"][2]["projectValues"][5], 340);
    }
}

}  // namespace
}  // namespace vorlan
