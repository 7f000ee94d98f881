/*
 * Runs the command-line apply command end to end on a slot the fixture writes for each game. A
 * JSON patch goes in on standard input, and the tests compare byte snapshots of the slot folder
 * before and after, read results back with dump, and check exit codes and messages. One test walks
 * a table of patches, each with the byte ranges per game it may change and the value the dump must
 * show once the tabs' rules have applied. The others check that refused patches, dry runs and an
 * unchanged dump write nothing and leave no backup, and which exit code bad arguments and
 * unreadable slots give.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_run.h"
#include "craft/craft_dat_layout.h"
#include "model/base_record.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::SessionFixture;
using testing::SlotDescription;

std::string GameName(int game) {
    // Every game number other than 0 gives the second game's name.
    return game == 0 ? "ufo" : "tftd";
}

// A slot with something in every list: two bases, a soldier, a craft and a live alien. Base 0
// has a 2 x 2 facility on squares 0, 1, 6 and 7, 12 days from done, and an empty bottom row;
// base 2 a stray top-right quarter on square 3 beside a code no list entry places.
std::filesystem::path AddFullSlot(SessionFixture& f, int game) {
    SlotDescription slot;
    slot.gameKind = game;
    TBasisTeil first;
    for (const auto& [cell, code] :
         {std::pair{0, kHangarTopLeft}, std::pair{1, kHangarTopRight},
          std::pair{6, kHangarBottomLeft}, std::pair{7, kHangarBottomRight}}) {
        first.layout[cell] = code;
        // All four quarters carry 12 days; the case that sets days on square 7 expects these 12
        // back, taken from the top-left square.
        first.buildDays[cell] = 12;
    }
    // From square 30 on, the bottom row is empty with kNoBuildDays, which the case for square 33
    // expects to stay.
    for (int cell = 30; cell < kBaseCells; ++cell) {
        first.layout[cell] = kEmptyCell;
        first.buildDays[cell] = kNoBuildDays;
    }
    TBasisTeil third;
    // A code no list entry places, beside a lone top-right quarter; the refused case for base 2
    // relies on exactly this pair.
    third.layout[2] = 30;
    third.layout[3] = kHangarTopRight;
    slot.bases.push_back({0, 0, first});
    // Slot 1 stays without a base, which the refused patches for bases[1] rely on.
    slot.bases.push_back({2, 7, third});
    testing::SoldierDescription soldier;
    soldier.name = "Alpha";
    soldier.rank = 4;
    soldier.kills = 3;
    slot.soldiers = {soldier};
    testing::CraftLocation craft;
    craft.location = 1;
    craft.fuel = 10;
    slot.crafts = {craft};
    slot.aliens = {{1, 6, 0}};
    return f.AddSlot(slot);
}

CliRun Apply(const SessionFixture& f, int game, const std::filesystem::path& folder,
             const std::string& patch, const std::vector<std::string>& flags = {}) {
    // "-" makes apply read the patch from standard input, which Cli gets as its last argument; any
    // flags follow the positional arguments.
    std::vector<std::string> args{"apply", folder.string(), "--game", GameName(game), "-"};
    args.insert(args.end(), flags.begin(), flags.end());
    return Cli(f, args, patch);
}

nlohmann::json Dump(const SessionFixture& f, int game, const std::filesystem::path& folder) {
    const CliRun run = Cli(f, {"dump", folder.string(), "--game", GameName(game)});
    // A failed dump is reported but still parsed; parse throws on output that is not JSON, which
    // ends the test there.
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

// Where an applied value may change its file: [begin, end) per game.
struct Owned {
    const char* file;
    // Index 0 holds the range for game 0, index 1 for game 1; each changed range must lie wholly
    // inside it.
    std::array<std::pair<std::int64_t, std::int64_t>, 2> bytes;
};

struct AppliedCase {
    const char* patch;
    const char* pointer;  // where the dump shows the result
    nlohmann::json result;
    std::vector<Owned> owned;  // empty: the tab's rules keep the value, nothing is written
};

TEST(ApplyCli, EachValueReachesItsOwnBytesWithTheTabsClamps) {
    for (int game : {0, 1}) {
        // The craft fuel case may change any byte of the first craft record, whose size differs
        // per game.
        const int craftRecord = CraftDatLayoutFor(game).recordSize;
        // Base 0's layout starts at byte 22 for game 0 and 218 for game 1, its build days at 58
        // and 254: square 14 gives byte 36 or 232 and 72 or 268, square 20 spans 42 to 79, and the
        // move over squares 0 to 8 spans 22 to 67. The name cut to 14 characters is a clamp; a
        // month of 12 and a rank of 9 leave the slot's value and write nothing. The kills case
        // gives soldiers as an array, the others as an object keyed by index.
        const std::vector<AppliedCase> cases = {
            {R"({"money": 5000000})", "/money", 5000000, {{"LIGLOB.DAT", {{{0, 4}, {0, 4}}}}}},
            {R"({"saveName": "Neu"})",
             "/saveName",
             "Neu",
             {{"SAVEINFO.DAT", {{{2, 28}, {2, 28}}}}}},
            {R"({"date": {"hour": 23}})",
             "/date/hour",
             23,
             {{"IGLOB.DAT", {{{12, 14}, {12, 14}}}}, {"SAVEINFO.DAT", {{{34, 36}, {34, 36}}}}}},
            {R"({"date": {"month": 12}})", "/date/month", 0, {}},
            {R"({"funding": {"funding": {"3": {"5": 100}}}})",
             "/funding/funding/3/5",
             100,
             {{"DIPLOM.DAT", {{{122, 124}, {122, 124}}}}}},
            {R"({"bases": {"0": {"name": "Ein sehr langer Name"}}})",
             "/bases/0/name",
             "Ein sehr lange",
             {{"BASE.DAT", {{{0, 16}, {0, 16}}}}}},
            {R"({"bases": {"0": {"layout": {"14": 2}}}})",
             "/bases/0/layout/14",
             2,
             {{"BASE.DAT", {{{36, 37}, {232, 233}}}}}},
            {R"({"bases": {"0": {"buildDays": {"14": 9}}}})",
             "/bases/0/buildDays/14",
             9,
             {{"BASE.DAT", {{{72, 73}, {268, 269}}}}}},
            // The build-days field gives a laboratory its 26 days for a number beyond 250.
            {R"({"bases": {"0": {"layout": {"20": 2}, "buildDays": {"20": 252}}}})",
             "/bases/0/buildDays/20",
             26,
             {{"BASE.DAT", {{{42, 79}, {238, 275}}}}}},
            // An empty square keeps 255 days; a 2 x 2 facility those of its top-left square.
            {R"({"bases": {"0": {"buildDays": {"33": 4}}}})", "/bases/0/buildDays/33", 255, {}},
            {R"({"bases": {"0": {"buildDays": {"7": 5}}}})", "/bases/0/buildDays/7", 12, {}},
            // Moved one square right: square 0 becomes a laboratory with the days it held, square
            // 6 empty, and the new facility gets the 12 days of its top-left square.
            {R"({"bases": {"0": {"layout": {"0": 2, "1": 16, "2": 17, "6": -1, "7": 18, "8": 19}}}})",
             "/bases/0/layout/8",
             19,
             {{"BASE.DAT", {{{22, 67}, {218, 263}}}}}},
            {R"({"soldiers": [{"kills": 7}]})",
             "/soldiers/0/kills",
             7,
             {{"SOLDIER.DAT", {{{10, 12}, {14, 16}}}}}},
            // Bravery counts in whole tens.
            {R"({"soldiers": {"0": {"stats": {"9": 95}}}})",
             "/soldiers/0/stats/9",
             90,
             {{"SOLDIER.DAT", {{{52, 53}, {64, 65}}}}}},
            // A rank the box does not list keeps the soldier's.
            {R"({"soldiers": {"0": {"rank": 9}}})", "/soldiers/0/rank", 4, {}},
            {R"({"crafts": {"0": {"fuel": 55}}})",
             "/crafts/0/fuel",
             55,
             {{"CRAFT.DAT", {{{0, craftRecord}, {0, craftRecord}}}}}},
            {R"({"aliens": {"0": {"race": 3}}})",
             "/aliens/0/race",
             3,
             {{"ASTORE.DAT", {{{0, 12}, {0, 12}}}}}},
            {R"({"research": {"researched": {"5": true}}})",
             "/research/researched/5",
             true,
             {{"RESEARCH.DAT", {{{120, 121}, {120, 121}}}}}},
            {R"({"ufopaedia": {"3": true}})",
             "/ufopaedia/3",
             true,
             {{"UP.DAT", {{{44, 45}, {44, 45}}}}}},
        };
        for (const AppliedCase& c : cases) {
            // Each case gets its own fixture and slot, so no case sees another's writes.
            SCOPED_TRACE(GameName(game) + " " + c.patch);
            SessionFixture f(game);
            const auto folder = AddFullSlot(f, game);
            const auto before = testing::Snapshot(folder);
            const CliRun run = Apply(f, game, folder, c.patch);
            ASSERT_EQ(run.code, 0) << run.err;
            const auto after = testing::Snapshot(folder);
            // Files the case does not own must stay byte for byte; owned files must change, and
            // only within this game's range. An empty owned list thus demands an unchanged folder.
            for (const auto& [file, bytes] : after) {
                const auto changed = testing::ChangedRanges(before.at(file), bytes);
                const auto owned = std::find_if(c.owned.begin(), c.owned.end(),
                                                [&](const Owned& o) { return file == o.file; });
                if (owned == c.owned.end()) {
                    EXPECT_TRUE(changed.empty()) << file;
                    continue;
                }
                const auto [begin, end] = owned->bytes[static_cast<std::size_t>(game)];
                EXPECT_FALSE(changed.empty()) << file;
                for (const auto& [from, to] : changed)
                    EXPECT_TRUE(from >= begin && to <= end) << file << " " << from << ".." << to;
            }
            // The json_pointer picks the value at the case's path, such as /bases/0/layout/14.
            EXPECT_EQ(Dump(f, game, folder).at(nlohmann::json::json_pointer(c.pointer)), c.result);
            // What the tabs' rules took otherwise is reported.
            EXPECT_EQ(run.err.find(" taken as ") != std::string::npos,
                      std::string(c.patch).find(c.result.dump()) == std::string::npos);
        }
    }
}

TEST(ApplyCli, RefusedPatchesNameTheKeyAndWriteNothing) {
    // The first case shows that one refused key stops the whole patch, money with it. 4294967296
    // is one past what the four bytes of money hold, and 18446744073709551615 is the largest
    // unsigned 64-bit number. bases[1] is refused because the fixture gives slot 1 no base, and
    // both of its keys are named, one per line.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"money": 1, "soldiers": {"0": {"base": 2}}})", "soldiers[0].base: "},
        {R"({"crafts": [{"homeBase": 7}]})", "crafts[0].homeBase: "},
        {R"({"transfers": [{"hours": 1}]})", "transfers: "},
        {R"({"soldiers": {"0": {"craft": 1}}})", "soldiers[0].craft: "},
        {R"({"money": "viel"})", "money: "},
        {R"({"money": 1.5})", "money: "},
        {R"({"research": {"researched": {"5": 1}}})", "research.researched[5]: "},
        {R"({"soldiers": {"4": {"kills": 1}}})", "soldiers[4]: "},
        {R"({"funding": {"pact": [3]}})", "funding.pact: "},
        {R"({"cash": 5})", "cash: "},
        {R"({"saveName": null})", "saveName: "},
        {R"({"files": {"UP.DAT": false}})", "files.UP.DAT: "},
        {R"([1])", "the patch: "},
        {R"({"bases": {"0": {"layout": {"14": 17}}}})", "bases[0].layout[14]: "},
        {R"({"bases": {"0": {"layout": {"14": 20}}}})", "bases[0].layout[14]: "},
        {R"({"bases": {"0": {"layout": {"5": 16, "6": 17, "11": 18, "12": 19}}}})",
         "bases[0].layout[5]: "},
        // A slot that holds no base takes no edit at all.
        {R"({"bases": {"1": {"buildDays": {"0": 3}}}})", "bases[1].buildDays: the slot holds no"},
        {R"({"bases": {"1": {"name": "Neu", "stores": {"3": 5}}}})",
         "bases[1].name: the slot holds no base\nbases[1].stores: the slot holds no base"},
        // A number the field cannot hold is refused, not cut or wrapped into another.
        {R"({"crafts": {"0": {"number": 300}}})", "crafts[0].number: must be between 0 and 255"},
        {R"({"soldiers": {"0": {"stats": {"2": -1}}}})", "soldiers[0].stats[2]: "},
        {R"({"money": 4294967296})", "money: "},
        {R"({"date": {"year": 70000}})", "date.year: must be between 0 and 65535"},
        {R"({"money": 18446744073709551615})", "money: "},
        {R"({"funding": {"funding": {"3": {"5": 40000}}}})", "funding.funding[3][5]: "},
        {R"({"soldiers": {"0": {"missions": 40000}}})", "soldiers[0].missions: "},
        // A click on the stray quarter empties square 2, whose code no click puts back.
        {R"({"bases": {"2": {"layout": {"3": 2}}}})", "bases[2].layout[2]: "},
    };
    for (int game : {0, 1}) {
        // One slot per game serves every case, since each must leave it as it was.
        SessionFixture f(game);
        const auto folder = AddFullSlot(f, game);
        const auto before = testing::Snapshot(folder);
        for (const auto& [patch, refusal] : cases) {
            SCOPED_TRACE(patch);
            const CliRun run = Apply(f, game, folder, patch);
            EXPECT_EQ(run.code, 2);
            EXPECT_NE(run.err.find(refusal), std::string::npos) << run.err;
            // The snapshot from before the first case must still match after each one, so a write
            // by any case shows at once.
            EXPECT_EQ(testing::Snapshot(folder), before);
        }
        // No refused patch may leave a backup behind either.
        EXPECT_EQ(Cli(f, {"backups", folder.string()}).out, "");
    }
}

TEST(ApplyCli, DryRunAndTheUnchangedDumpWriteNothing) {
    for (int game : {0, 1}) {
        SessionFixture f(game);
        const auto folder = AddFullSlot(f, game);
        const auto before = testing::Snapshot(folder);
        const auto dump = Dump(f, game, folder);

        // The dry run prints the resulting dump on standard output, with bravery already clamped
        // to 90, and must not touch the folder.
        const CliRun dry =
            Apply(f, game, folder, R"({"soldiers": {"0": {"stats": {"9": 95}}}})", {"--dry-run"});
        ASSERT_EQ(dry.code, 0) << dry.err;
        EXPECT_EQ(nlohmann::json::parse(dry.out)["soldiers"][0]["stats"][9], 90);
        // The dump applied exactly as read changes nothing, so it must succeed without any message
        // and without writing.
        const CliRun same = Apply(f, game, folder, dump.dump());
        EXPECT_EQ(same.code, 0) << same.err;
        EXPECT_EQ(same.err, "");
        EXPECT_EQ(testing::Snapshot(folder), before);
        EXPECT_EQ(Cli(f, {"backups", folder.string()}).out, "");

        // A real change backs the slot up first, unless asked not to.
        ASSERT_EQ(Apply(f, game, folder, R"({"money": 7})", {"--no-backup"}).code, 0);
        // The money write did happen, so an empty backup list here shows the flag was obeyed.
        EXPECT_EQ(Cli(f, {"backups", folder.string()}).out, "");
        ASSERT_EQ(Apply(f, game, folder, R"({"money": 8})").code, 0);
        EXPECT_NE(Cli(f, {"backups", folder.string()}).out, "");
    }
}

TEST(ApplyCli, ExitCodesOfBadArgumentsAndUnreadableSlots) {
    SessionFixture f;
    const auto folder = AddFullSlot(f, 0).string();
    SlotDescription empty;
    // A slot missing every game file, which apply and dump must refuse with exit code 1.
    empty.missing.assign(kGameFileNames.begin(), kGameFileNames.end());
    const auto nothing = f.AddSlot(empty, 2).string();
    const std::string none = (f.dir.path() / "none").string();
    // No patch argument, or a patch file that does not exist, gives 2; --help gives 0 even beside
    // other flags; a folder that does not exist or a slot without files gives 1, as does slots on
    // a missing folder.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"apply", folder, "--game", "ufo"}, 2},
        {{"apply", folder, "--game", "ufo", none}, 2},
        {{"apply", folder, "--game", "ufo", "-", "--dry-run", "--help"}, 0},
        {{"apply", none, "--game", "ufo", "-"}, 1},
        {{"apply", nothing, "--game", "ufo", "-"}, 1},
        {{"dump", nothing, "--game", "ufo"}, 1},
        {{"slots", none}, 1},
    };
    for (const auto& [args, code] : cases) {
        const CliRun run = Cli(f, args, "{}");
        EXPECT_EQ(run.code, code) << args[1];
        // Whatever the outcome, its stream must carry something: help text on success, a message
        // on failure.
        EXPECT_FALSE((code == 0 ? run.out : run.err).empty());
    }
    // Malformed JSON is a refused patch with exit code 2.
    EXPECT_EQ(Cli(f, {"apply", folder, "--game", "ufo", "-"}, "{money").code, 2);
    // Nesting fifty thousand levels deep is refused as it is read, without exhausting the stack.
    const std::string deep =
        R"({"bases": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "money": 1})";
    // The bases value alone holds a hundred thousand brackets before the money key is reached.
    const CliRun nested = Cli(f, {"apply", folder, "--game", "ufo", "-"}, deep);
    EXPECT_EQ(nested.code, 2);
    EXPECT_NE(nested.err.find("nested deeper"), std::string::npos) << nested.err;
}

}  // namespace
}  // namespace vorlan
