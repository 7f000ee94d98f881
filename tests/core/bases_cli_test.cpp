/*
 * Checks the dump command's bases list for each game. A slot with one base in position 5 is
 * written, and the JSON must list all eight positions, mark the empty ones as not existing while
 * still naming them, give the name in UTF-8 and carry the record's arrays at their fixed sizes.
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

TEST(BasesCli, DumpListsEverySlotWithItsRecord) {
    for (int game : {0, 1}) {
        SessionFixture f(game);
        SlotDescription slot;
        slot.gameKind = game;
        TBasisTeil base;
        // The name is stored with the single byte 0xFC; the dump must give it as two UTF-8 bytes.
        base.name =
            "S\xFC"
            "d";  // Süd
        base.layout.fill(kEmptyCell);
        base.layout[7] = 16;
        base.buildDays[7] = 5;
        base.staff1 = 9;
        // Both staff values must pass through unchanged, 255 included.
        base.staff2 = 255;
        // The last used stores entry holds -2, so the dump must keep stores signed.
        base.stores[UsedStoresEntries(game) - 1] = -2;
        slot.bases.push_back({5, 3, base});
        const auto folder = f.AddSlot(slot);
        std::ostringstream out, err;
        const std::vector<std::string> args{"dump", folder.string(), "--game",
                                            game == 0 ? "ufo" : "tftd"};
        ASSERT_EQ(RunCli(args, out, err, f.tables), 0) << err.str();
        const auto bases = nlohmann::json::parse(out.str())["bases"];
        ASSERT_EQ(bases.size(), 8u);
        EXPECT_EQ(bases[4]["exists"], false);
        EXPECT_EQ(bases[4]["name"], "A2");
        const auto& south = bases[5];
        EXPECT_EQ(south["slot"], 5);
        EXPECT_EQ(south["exists"], true);
        EXPECT_EQ(south["name"],
                  "S\xC3\xBC"
                  "d");
        EXPECT_EQ(south["layout"][7], 16);
        EXPECT_EQ(south["layout"][8], -1);
        EXPECT_EQ(south["buildDays"][7], 5);
        EXPECT_EQ(south["staff"], nlohmann::json({9, 255}));
        // These sizes are the same for both games, whatever UsedStoresEntries gives.
        EXPECT_EQ(south["stores"].size(), 91u);
        EXPECT_EQ(south["stores"][UsedStoresEntries(game) - 1], -2);
        EXPECT_EQ(south["projectCounts"].size(), 96u);
        EXPECT_EQ(south["projectValues"].size(), 96u);
    }
}

}  // namespace
}  // namespace vorlan
