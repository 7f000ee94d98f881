/*
 * Runs the command-line diff and apply commands against save slots written by the session fixture.
 * Diff compares two slots, or a slot with one of its backups, and exits 0 when nothing differs, 1
 * when something does and 2 on bad arguments or missing files. It prints one translated line per
 * change by default, a JSON list of changes with --json, or a nested patch object with --patch. A
 * randomized round trip feeds each patch into apply and then checks that diff finds no value left
 * that apply could have set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/apply.h"
#include "cli_run.h"
#include "craft/craft_edit.h"
#include "research/research_files.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::Cli;
using testing::SessionFixture;
using testing::SlotDescription;

std::string GameName(int game) {
    return game == 0 ? "ufo" : "tftd";
}

// Replaces the fixture's text tables with the German language file and binds the session again
// with its own game kind. This switches only the texts, so tab and field names in the plain output
// come out in German.
void UseGermanTexts(SessionFixture& f) {
    std::ifstream in(std::filesystem::path(VORLAN_DATA_DIR) / "Language.txt", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    f.tables = TextTables();
    ParseLanguageText(f.tables, content.str());
    f.session.BindGame(f.session.GameKind, f.tables);
}

TEST(DiffCli, PrintsOneLineAChangeInTheLanguageFileAndExitsByTheOutcome) {
    SessionFixture f(0);
    UseGermanTexts(f);
    SlotDescription slot = testing::LinkedSlot(0);
    const auto a = f.AddSlot(slot, 1);
    slot.soldiers[0].initial[4] = 41;  // strength
    slot.crafts[0].fuel = 77;
    // The appended soldier counts as an added record rather than a changed value.
    slot.soldiers.push_back({});
    slot.soldiers.back().name = "Neu";
    slot.soldiers.back().base = 3;
    const auto b = f.AddSlot(slot, 2);

    // A slot compared with itself exits 0 and prints nothing at all.
    const auto same = Cli(f, {"diff", a.string(), a.string(), "--game", "ufo"});
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.out, "");

    // The lines follow the order of the changes: changed soldier fields, then the added soldier,
    // then the craft.
    const auto differ = Cli(f, {"diff", a.string(), b.string(), "--game", "ufo"});
    EXPECT_EQ(differ.code, 1) << differ.err;
    EXPECT_EQ(differ.out,
              "Soldaten, An Bord: Stärke (Anfang): 0 -> 41\n"
              "Soldaten, Neu: hinzugefügt\n"
              "Abfangjäger, Lightning - 1: Treibstoff: 0 -> 77\n");

    const auto json = Cli(f, {"diff", a.string(), b.string(), "--game", "ufo", "--json"});
    ASSERT_EQ(json.code, 1) << json.err;
    const auto changes = nlohmann::json::parse(json.out)["changes"];
    ASSERT_EQ(changes.size(), 3u);
    // The path carries the stats index, 4 for initial strength, while "field" carries the
    // translated name of that stat.
    EXPECT_EQ(changes[0]["path"], "soldiers[0].stats[4]");
    EXPECT_EQ(changes[0]["before"], 0);
    EXPECT_EQ(changes[0]["after"], 41);
    EXPECT_EQ(changes[0]["field"], "Stärke (Anfang)");
    EXPECT_EQ(changes[1]["kind"], "added");
    // LinkedSlot holds two soldiers, so the appended one sits at soldiers[2].
    EXPECT_EQ(changes[1]["path"], "soldiers[2]");

    const auto patch = Cli(f, {"diff", a.string(), b.string(), "--game", "ufo", "--patch"});
    ASSERT_EQ(patch.code, 1) << patch.err;
    // The patch nests each path by its parts and holds only changed values; the added soldier has
    // no entry in it.
    EXPECT_EQ(nlohmann::json::parse(patch.out),
              nlohmann::json::parse(
                  R"({"soldiers": {"0": {"stats": {"4": 41}}}, "crafts": {"0": {"fuel": 77}}})"));
}

TEST(DiffCli, ComparesASlotWithItsBackup) {
    SessionFixture f(1);
    SlotDescription slot = testing::LinkedSlot(1);
    const auto folder = f.AddSlot(slot);
    const auto made = Cli(f, {"backup", folder.string(), "--game", "tftd"});
    ASSERT_EQ(made.code, 0) << made.err;
    // The backup command prints the backup's name on its first line of output.
    const std::string name = made.out.substr(0, made.out.find('\n'));
    slot.money = 5;
    // Writing the slot again with money 5 makes it differ from the backup taken before.
    f.AddSlot(slot);
    const auto diff =
        Cli(f, {"diff", folder.string(), "--backup", name, "--game", "tftd", "--patch"});
    EXPECT_EQ(diff.code, 1) << diff.err;
    // The patch carries the backup's money rather than the new 5, so the backup is the side the
    // patch leads to.
    EXPECT_EQ(nlohmann::json::parse(diff.out), nlohmann::json::parse(R"({"money": 1000000})"));
}

TEST(DiffCli, RefusesBadArgumentsAndSlotsWithoutFiles) {
    SessionFixture f(0);
    const auto folder = f.AddSlot(testing::LinkedSlot(0));
    const auto empty = f.dir.path() / "leer";
    std::filesystem::create_directories(empty);
    // Each argument set must fail: a single slot without --backup, no --game, an unknown game
    // name, --json together with --patch, a missing folder, a folder without save files and an
    // unknown backup name.
    const std::vector<std::vector<std::string>> bad = {
        {"diff", folder.string(), "--game", "ufo"},
        {"diff", folder.string(), folder.string()},
        {"diff", folder.string(), folder.string(), "--game", "xcom"},
        {"diff", folder.string(), folder.string(), "--game", "ufo", "--json", "--patch"},
        {"diff", folder.string(), (f.dir.path() / "fehlt").string(), "--game", "ufo"},
        {"diff", folder.string(), empty.string(), "--game", "ufo"},
        {"diff", folder.string(), "--backup", "000001_nope", "--game", "ufo"},
    };
    for (const auto& args : bad) {
        // The last and third arguments together tell the cases apart in a failure message.
        SCOPED_TRACE(args.back() + " " + args[2]);
        const auto run = Cli(f, args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        // Errors go to stderr only; stdout stays empty.
        EXPECT_FALSE(run.err.empty());
    }
}

// A slot of the LinkedSlot's shape whose values a player could have given through the tabs,
// drawn at random; some slots get a soldier more.
SlotDescription RandomSlot(int game, std::mt19937& rng) {
    // Draws uniformly from the closed range low..high.
    const auto draw = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    SlotDescription slot = testing::LinkedSlot(game);
    slot.saveName = "Spiel " + std::to_string(draw(1, 99));
    slot.money = draw(-1000, 9000000);
    slot.year = draw(1999, 2060);
    slot.month = draw(0, 11);
    slot.day = draw(1, 28);
    slot.weekday = draw(0, 6);
    slot.hour = draw(0, 23);
    slot.minute = draw(0, 59);
    slot.second = draw(0, 59);
    for (auto& country : slot.countries) {
        country.pact = static_cast<std::int16_t>(draw(0, 3));
        for (auto& month : country.funding) month = static_cast<std::int16_t>(draw(0, 900));
    }
    for (auto& [where, location, base] : slot.bases) {
        // Either "Nord", or "Ost" followed by one digit.
        base.name = draw(0, 1) ? "Nord" : "Ost" + std::to_string(draw(1, 9));
        for (int cell = 0; cell < kBaseCells; ++cell) {
            const auto k = static_cast<std::size_t>(cell);
            base.layout[k] = static_cast<std::int8_t>(draw(-1, 15));
            base.buildDays[k] =
                static_cast<std::uint8_t>(base.layout[k] == kEmptyCell ? 255 : draw(0, 30));
        }
        // Only the entries the game uses are drawn; the entries beyond them keep the LinkedSlot's
        // values.
        for (int entry = 0; entry < UsedStoresEntries(game); ++entry)
            base.stores[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(draw(0, 400));
        base.staff1 = static_cast<std::uint8_t>(draw(0, 200));
        base.staff2 = static_cast<std::uint8_t>(draw(0, 200));
        for (int topic = 0; topic < 40; ++topic) {
            base.projectCounts[static_cast<std::size_t>(topic)] =
                static_cast<std::uint8_t>(draw(0, 20));
            base.projectValues[static_cast<std::size_t>(topic)] =
                static_cast<std::int16_t>(draw(0, 900));
        }
    }
    for (auto& craft : slot.crafts) {
        craft.type = static_cast<std::uint8_t>(draw(0, 4));
        craft.number = static_cast<std::uint8_t>(draw(1, 30));
        // Fuel, damage and ammo stay within the maximum for the drawn craft type or weapon,
        // keeping each value one the tabs would accept.
        craft.fuel = static_cast<std::int16_t>(draw(0, CraftMaxFuel(game, craft.type)));
        craft.damage = static_cast<std::int16_t>(draw(0, CraftMaxDamage(game, craft.type)));
        craft.weapon1 = static_cast<std::int8_t>(draw(-1, 5));
        craft.weapon2 = static_cast<std::int8_t>(draw(-1, 5));
        craft.ammo1 = static_cast<std::int16_t>(draw(0, WeaponMaxAmmo(craft.weapon1)));
        craft.ammo2 = static_cast<std::int16_t>(draw(0, WeaponMaxAmmo(craft.weapon2)));
        craft.status = static_cast<std::int8_t>(draw(0, 4));
        for (int row = 0; row < CraftStoresRows(game); ++row)
            craft.stores[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(draw(0, 60));
    }
    // About one slot in three gets an extra soldier at base 3, so the diffs also contain added
    // records.
    if (draw(0, 2) == 0) {
        slot.soldiers.push_back({});
        slot.soldiers.back().base = 3;
    }
    for (auto& soldier : slot.soldiers) {
        soldier.name = "S" + std::to_string(draw(0, 999));
        soldier.rank = static_cast<std::int16_t>(draw(0, 5));
        soldier.missions = static_cast<std::int16_t>(draw(0, 90));
        soldier.kills = static_cast<std::int16_t>(draw(0, 90));
        soldier.recoveryDays = static_cast<std::int16_t>(draw(0, 40));
        soldier.armour = static_cast<std::uint8_t>(draw(0, 3));
        soldier.gender = static_cast<std::uint8_t>(draw(0, 1));
        soldier.look = static_cast<std::uint8_t>(draw(0, 3));
        soldier.psiTraining = static_cast<std::uint8_t>(draw(0, 1));
        for (auto& value : soldier.initial) value = static_cast<std::uint8_t>(draw(0, 90));
        for (auto& value : soldier.gain) value = static_cast<std::uint8_t>(draw(0, 40));
        soldier.psiStrength = static_cast<std::uint8_t>(draw(0, 100));
        soldier.psiSkill = static_cast<std::uint8_t>(draw(0, 100));
        soldier.braveryCode = static_cast<std::uint8_t>(draw(1, 10));
        soldier.braveryGainCode = static_cast<std::uint8_t>(draw(0, 5));
    }
    for (auto& alien : slot.aliens) {
        alien.race = static_cast<std::uint8_t>(draw(1, 11));
        alien.rank = static_cast<std::uint8_t>(draw(1, 7));
    }
    // Takes each index below count with an even chance and returns the chosen ones in ascending
    // order.
    const auto flags = [&draw](int count) {
        std::vector<int> set;
        for (int i = 0; i < count; ++i)
            if (draw(0, 1)) set.push_back(i);
        return set;
    };
    slot.researched = flags(ResearchTopics(game));
    slot.researchable = flags(ResearchTopics(game));
    slot.productionUnlocked = flags(ProductionItems(game));
    slot.facilitiesUnlocked = flags(kFacilityKinds);
    slot.ufopaediaUnlocked = flags(UfopaediaEntries(game));
    return slot;
}

// The changes of "diff --json" that apply takes.
nlohmann::json PatchableChanges(const std::string& json) {
    nlohmann::json kept = nlohmann::json::array();
    const nlohmann::json parsed = nlohmann::json::parse(json);
    for (const auto& change : parsed["changes"]) {
        // Added and removed records are dropped, and so are paths apply cannot set, leaving only
        // the values the patch should have made equal.
        if (change["kind"] == "changed" && Patchable(change["path"].get<std::string>()))
            kept.push_back(change);
    }
    return kept;
}

TEST(DiffCli, TheDiffsPatchMakesEveryValueApplyTakesEqual) {
    for (int game : {0, 1}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(GameName(game) + " seed " + std::to_string(seed));
            // The seed mixes the loop seed with the game, so every game and seed pair draws its
            // own sequence and a failing case can be rerun exactly.
            std::mt19937 rng(seed * 7919 + static_cast<unsigned>(game));
            SessionFixture f(game);
            const auto a = f.AddSlot(RandomSlot(game, rng), 1);
            const auto b = f.AddSlot(RandomSlot(game, rng), 2);
            const std::string g = GameName(game);

            const auto same = Cli(f, {"diff", a.string(), a.string(), "--game", g, "--json"});
            EXPECT_EQ(same.code, 0) << same.err;
            EXPECT_EQ(nlohmann::json::parse(same.out)["changes"].size(), 0u);

            const auto patch = Cli(f, {"diff", a.string(), b.string(), "--game", g, "--patch"});
            // Two randomly drawn slots are expected to differ somewhere, so diff exits 1.
            ASSERT_EQ(patch.code, 1) << patch.err;
            const auto applied =
                Cli(f, {"apply", a.string(), "--game", g, "-", "--no-backup"}, patch.out);
            ASSERT_EQ(applied.code, 0) << applied.err;

            const auto after = Cli(f, {"diff", a.string(), b.string(), "--game", g, "--json"});
            // A patchable change that survives means apply left that value unequal; apply's stderr
            // is printed to help trace it.
            EXPECT_EQ(PatchableChanges(after.out), nlohmann::json::array()) << applied.err;
        }
    }
}

}  // namespace
}  // namespace vorlan
