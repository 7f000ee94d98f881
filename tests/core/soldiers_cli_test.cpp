/*
 * Runs the command-line tool on a generated save slot for both games, with 0 passed as "ufo" and 1
 * as "tftd". "dump" must print the soldier and transfer lists as JSON. A later "resave" must leave
 * every file of the slot identical, byte for byte, to the snapshot taken before. The slot has one
 * base, in slot 2 at location record 7, and one soldier whose file base word is -1.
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

TEST(SoldiersCli, DumpListsSoldiersAndTransfersAndResaveKeepsTheFiles) {
    for (int game : {0, 1}) {
        SessionFixture f(game);
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases.push_back({2, 7, {}});
        testing::SoldierDescription soldier;
        soldier.name = "J\xFCrgen";  // Jürgen
        soldier.rank = 4;
        soldier.base = -1;
        soldier.kills = 9;
        soldier.initial = {55, 33, 61, 47, 29, 66, 71};
        soldier.braveryCode = 5;
        soldier.braveryGainCode = 3;
        slot.soldiers = {soldier};
        // The values follow the order the dump prints them: origin 7, destination 7, hours 5, kind
        // 2, reference 0, quantity 1.
        slot.transfers = {{7, 7, 5, 2, 0, 1}};
        const auto folder = f.AddSlot(slot);
        const auto before = testing::Snapshot(folder);
        const std::string gameName = game == 0 ? "ufo" : "tftd";
        const std::vector<std::string> dumpArgs{"dump", folder.string(), "--game", gameName};
        std::ostringstream out, err;
        ASSERT_EQ(RunCli(dumpArgs, out, err, f.tables), 0) << err.str();
        const auto dump = nlohmann::json::parse(out.str());
        ASSERT_EQ(dump["soldiers"].size(), 1u);
        const auto& s = dump["soldiers"][0];
        // The name, given as the single byte 0xFC, comes out UTF-8 encoded in the JSON.
        EXPECT_EQ(s["name"], "J\xC3\xBCrgen");
        EXPECT_EQ(s["rank"], 4);
        // A base word of -1 in the file reads as -2, the in-transfer mark. A craft of -1 means he
        // is on none.
        EXPECT_EQ(s["base"], -2);
        EXPECT_EQ(s["craft"], -1);
        EXPECT_EQ(s["kills"], 9);
        EXPECT_EQ(s["stats"][4], 29);
        // Bravery code 5 gives 110 - 5*10 = 60 in entry 9. Improvement code 3 gives 3*10 = 30 in
        // entry 19.
        EXPECT_EQ(s["stats"][9], 60);
        EXPECT_EQ(s["stats"][19], 30);
        EXPECT_EQ(dump["transfers"], nlohmann::json::parse(R"([{"index":0,"origin":7,
            "destination":7,"hours":5,"kind":2,"reference":0,"quantity":1}])"));

        const std::vector<std::string> resaveArgs{"resave", folder.string(), "--game", gameName};
        std::ostringstream resaveOut, resaveErr;
        ASSERT_EQ(RunCli(resaveArgs, resaveOut, resaveErr, f.tables), 0) << resaveErr.str();
        EXPECT_EQ(testing::Snapshot(folder), before);
    }
}

}  // namespace
}  // namespace vorlan
