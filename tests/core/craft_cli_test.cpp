/*
 * Checks that dump lists each craft as a JSON object with its record fields, in both ufo and tftd.
 * It also checks that apply with a JSON patch changes a craft's number the same way in a dry run
 * and in a real save. The patch reaches RunCli through an input stream, with "-" as the patch
 * argument.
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

using testing::CraftLocation;
using testing::SessionFixture;
using testing::SlotDescription;

TEST(CraftCli, DumpListsEveryCraftWithItsRecord) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases.push_back({0, 3, {}});
        CraftLocation craft;
        craft.location = 6;
        craft.slot = 4;
        craft.number = 2;
        craft.type = 3;
        craft.homeBase = -1;
        craft.fuel = 800;
        craft.damage = 7;
        craft.weapon1 = 5;
        craft.ammo1 = 99;
        craft.ammo2 = -1;
        craft.status = 9;
        // The stores array has 51 entries in both games; the entry set here is 44 for ufo and 50
        // for tftd.
        craft.stores[game == 0 ? 44 : 50] = 12;
        slot.crafts.push_back(craft);
        const auto folder = f.AddSlot(slot);
        std::ostringstream out, err;
        const std::vector<std::string> args{"dump", folder.string(), "--game",
                                            game == 0 ? "ufo" : "tftd"};
        ASSERT_EQ(RunCli(args, out, err, f.tables), 0) << err.str();
        const auto crafts = nlohmann::json::parse(out.str())["crafts"];
        ASSERT_EQ(crafts.size(), 1u);
        const auto& dumped = crafts[0];
        // index is the craft's place in the list (0), while slot is the record it came from (4).
        EXPECT_EQ(dumped["index"], 0);
        EXPECT_EQ(dumped["slot"], 4);
        EXPECT_EQ(dumped["type"], 3);
        // weapon2 is left as the description holds it and dumps as -1, like the explicitly set
        // ammo2.
        EXPECT_EQ(dumped["weapons"], nlohmann::json({5, -1}));
        EXPECT_EQ(dumped["ammo"], nlohmann::json({99, -1}));
        EXPECT_EQ(dumped["damage"], 7);
        EXPECT_EQ(dumped["fuel"], 800);
        EXPECT_EQ(dumped["homeBase"], -1);
        EXPECT_EQ(dumped["status"], 9);
        EXPECT_EQ(dumped["stores"].size(), 51u);
        EXPECT_EQ(dumped["stores"][game == 0 ? 44 : 50], 12);
        EXPECT_EQ(dumped["number"], 2);

        // A dry run shows the record's number change along with the craft's, as the save then
        // writes and a dump reads back.
        const std::string game_ = game == 0 ? "ufo" : "tftd";
        for (const bool dry : {true, false}) {
            std::ostringstream applied, said;
            // The patch addresses crafts by list index, given as a string key, here craft 0.
            std::istringstream patch(R"({"crafts": {"0": {"number": 5}}})");
            std::vector<std::string> apply{"apply", folder.string(), "--game", game_, "-"};
            if (dry) apply.push_back("--dry-run");
            ASSERT_EQ(RunCli(apply, applied, said, f.tables, {}, patch), 0) << said.str();
            if (dry) {
                // A dry run prints the changed data. craftNumber is indexed by record, so craft
                // 0's number shows at position 4.
                EXPECT_EQ(nlohmann::json::parse(applied.str())["craftNumber"][4], 5);
            }
        }
        std::ostringstream reread, rereadErr;
        ASSERT_EQ(RunCli(args, reread, rereadErr, f.tables), 0) << rereadErr.str();
        // Only the real run wrote the change, so a fresh dump reads 5 back from the saved files.
        EXPECT_EQ(nlohmann::json::parse(reread.str())["craftNumber"][4], 5);
    }
}

}  // namespace
}  // namespace vorlan
