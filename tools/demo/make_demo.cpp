// Writes demo game folders for both games, ten slots each, so the editor can be tried without
// the games. Everything is made up here; no byte comes from a real save.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "slot_builder.h"
#include "text/encoding.h"

namespace {

using vorlan::testing::BaseDescription;
using vorlan::testing::CraftLocation;
using vorlan::testing::SlotDescription;

// Base layouts, one row per string: '.' empty, A access lift, Q living quarters, L laboratory,
// W workshop, r small radar, R large radar, D missile defence, S general stores, C alien
// containment, 1 2 3 4 the quarters of a hangar. A lower-case letter is still being built.
using Layout = std::array<const char*, 6>;
const Layout kStarter = {"..12..", "..34..", "12AQ12", "34SL34", "..Wr..", "......"};
const Layout kGrowing = {"12Q.12", "34QL34", "12ALWR", "34SLWD", "CSq.d.", "..r..."};
const Layout kFortress = {"12QQ12", "34QQ34", "12ALLW", "34SLWW", "CSRDDQ", "QSLLWC"};
const Layout kOutpost = {"......", "..12..", "..34..", "..AQ..", "..Sr..", "......"};

std::int8_t FacilityCode(char cell) {
    switch (cell) {
        case 'A':
            return 0;
        case 'Q':
            return 1;
        case 'L':
            return 2;
        case 'W':
            return 3;
        case 'R':
            return 5;
        case 'D':
            return 6;
        case 'S':
            return 7;
        case 'C':
            return 8;
        case '1':
            return 16;
        case '2':
            return 17;
        case '3':
            return 18;
        case '4':
            return 19;
        default:
            return 4;  // 'r', the small radar
    }
}

vorlan::TBasisTeil MakeBase(const std::string& name, const Layout& layout, int wealth) {
    vorlan::TBasisTeil base;
    base.name = name;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const char cell = layout[static_cast<std::size_t>(row)][column];
            const auto index = static_cast<std::size_t>(6 * row + column);
            if (cell == '.') {
                base.layout[index] = vorlan::kEmptyCell;
                base.buildDays[index] = vorlan::kNoBuildDays;
                continue;
            }
            const bool building = cell >= 'a' && cell <= 'z' && cell != 'r';
            base.layout[index] =
                FacilityCode(building ? static_cast<char>(cell - 'a' + 'A') : cell);
            base.buildDays[index] = building ? static_cast<std::uint8_t>(5 + 3 * row) : 0;
        }
    }
    base.staff1 = static_cast<std::uint8_t>(10 * wealth);  // engineers
    base.staff2 = static_cast<std::uint8_t>(12 * wealth);  // scientists
    // Craft weapons and their ammunition, side arms, rifles, heavy weapons: the same entries in
    // both games.
    const std::vector<std::pair<int, int>> stores = {{0, 1},   {6, 12}, {8, 5},   {15, 4},
                                                     {16, 10}, {17, 8}, {18, 30}, {19, 1},
                                                     {20, 6},  {27, 1}, {28, 4}};
    for (const auto& [entry, amount] : stores)
        base.stores[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(amount * wealth);
    return base;
}

// Thousands of dollars a month per council country, in record order.
constexpr std::array<std::int16_t, 16> kFundingLevel = {600, 450, 330, 320, 400, 250, 200, 380,
                                                        500, 200, 240, 220, 100, 150, 120, 300};

struct Campaign {
    std::string name;
    std::int32_t money;
    int yearsIn;  // 0 = the first year
    int month, day, weekday, hour, minute;
    std::vector<std::pair<std::string, const Layout*>> bases;
    int wealth;
    std::vector<std::pair<int, std::int16_t>> moods;  // country, mood
};

SlotDescription Describe(const Campaign& campaign, int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.noise = false;
    slot.saveName = vorlan::Utf8ToWindows1252(campaign.name);
    slot.money = campaign.money;
    slot.year = (gameKind == 0 ? 1999 : 2040) + campaign.yearsIn;
    slot.month = campaign.month;
    slot.day = campaign.day;
    slot.weekday = campaign.weekday;
    slot.hour = campaign.hour;
    slot.minute = campaign.minute;
    int location = 0;
    int craftSlot = 0;
    for (std::size_t i = 0; i < campaign.bases.size(); ++i) {
        const auto& [name, layout] = campaign.bases[i];
        slot.bases.push_back(
            {static_cast<int>(i), location++, MakeBase(name, *layout, campaign.wealth)});
        // A transport and an interceptor at every base, numbered per type as the games do.
        slot.crafts.push_back({location++, craftSlot++, static_cast<std::uint8_t>(i + 1), 0});
        slot.crafts.push_back({location++, craftSlot++, static_cast<std::uint8_t>(i + 1), 3});
    }
    for (std::size_t c = 0; c < slot.countries.size(); ++c) {
        auto& country = slot.countries[c];
        const int months = campaign.yearsIn > 0 ? 12 : campaign.month + 1;
        for (int m = 0; m < months; ++m)
            country.funding[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(
                kFundingLevel[c] + 15 * ((m * 7 + static_cast<int>(c)) % 5));
    }
    for (const auto& [country, mood] : campaign.moods) {
        auto& described = slot.countries[static_cast<std::size_t>(country)];
        described.pact = mood;
        if (mood == 0) described.funding.fill(0);
        if (mood == 1) described.pending = 1;
    }
    return slot;
}

std::vector<Campaign> Campaigns(int gameKind) {
    const bool ufo = gameKind == 0;
    const std::string home = ufo ? "Alpha Nord" : "Tiefsee Eins";
    return {
        {ufo ? "Erster Kontakt" : "Erste Tauchfahrt",
         4150000,
         0,
         1,
         12,
         4,
         14,
         5,
         {{home, &kStarter}},
         1,
         {}},
        {ufo ? "Sommeroffensive" : "Sturm im Atlantik",
         7820400,
         0,
         6,
         21,
         3,
         22,
         40,
         {{home, &kGrowing}, {"Sued Kap", &kStarter}, {"Ostwacht", &kOutpost}},
         2,
         {{12, 2}}},
        {ufo ? "Auf nach Cydonia" : "Angriff auf T'leth",
         38500000,
         1,
         9,
         3,
         2,
         8,
         15,
         {{home, &kFortress},
          {"Sued Kap", &kFortress},
          {"Ostwacht", &kGrowing},
          {"Pazifik", &kGrowing},
          {"Anden", &kStarter},
          {"Sibirien", &kOutpost}},
         4,
         {{3, 2}}},
        {ufo ? "Krisenjahr" : "Dunkle Wasser",
         -350000,
         0,
         10,
         30,
         0,
         3,
         0,
         {{home, &kGrowing}, {"Sued Kap", &kStarter}},
         1,
         {{1, 1}, {7, 0}, {13, 0}, {5, 2}}},
        {ufo ? "Ohne Diplomatie" : "Funkstille",
         2600000,
         0,
         4,
         8,
         6,
         11,
         11,
         {{home, &kGrowing}, {"Ostwacht", &kOutpost}},
         2,
         {}},
        {},
        {ufo ? "Grüne Hölle über Köln" : "Überfall vor Rügen",
         5400000,
         0,
         3,
         17,
         5,
         19,
         45,
         {{home, &kGrowing}, {"Koeln", &kStarter}},
         2,
         {{4, 1}}},
        {ufo ? "Kleine Buchstaben" : "Aus dem DOS kopiert",
         9100000,
         0,
         7,
         2,
         1,
         6,
         30,
         {{home, &kGrowing}, {"Sued Kap", &kGrowing}, {"Ostwacht", &kStarter}},
         3,
         {}},
        {ufo ? "Acht Stützpunkte" : "Acht Unterseebasen",
         61200000,
         2,
         1,
         25,
         0,
         17,
         0,
         {{home, &kFortress},
          {"Sued Kap", &kFortress},
          {"Ostwacht", &kFortress},
          {"Pazifik", &kGrowing},
          {"Anden", &kGrowing},
          {"Sibirien", &kGrowing},
          {"Sahara", &kStarter},
          {"Arktis", &kOutpost}},
         5,
         {{9, 2}, {14, 2}}},
        {ufo ? "Neues Spiel" : "Neuer Anfang",
         4000000,
         0,
         0,
         1,
         1,
         12,
         0,
         {{home, &kStarter}},
         1,
         {}},
    };
}

void WriteGame(const std::filesystem::path& gameFolder, int gameKind) {
    const auto campaigns = Campaigns(gameKind);
    for (int n = 1; n <= 10; ++n) {
        const Campaign& campaign = campaigns[static_cast<std::size_t>(n - 1)];
        if (campaign.name.empty()) {
            // An empty slot, as the games leave one that was never saved into.
            std::filesystem::create_directories(vorlan::testing::SlotPath(gameFolder, n));
            continue;
        }
        SlotDescription slot = Describe(campaign, gameKind);
        if (n == 5) slot.missing = {"DIPLOM.DAT"};
        slot.lowerCaseNames = n == 8;
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(gameFolder, n, slot.lowerCaseNames),
                                   slot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: vorlan-make-demo FOLDER\n"
                     "Writes FOLDER/ufo and FOLDER/tftd, each a game folder with ten demo slots.\n";
        return argc == 2 ? 0 : 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        WriteGame(root / "ufo", 0);
        WriteGame(root / "tftd", 1);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
