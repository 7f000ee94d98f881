// Writes demo game folders for both games, ten slots each, so the editor can be tried without
// the games. Everything is made up here; no byte comes from a real save.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "demo_forces.h"
#include "demo_research.h"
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
// Each layout row is one base row of six cells, and every hangar takes a 2 by 2 block of the
// digits 1 2 over 3 4. So kStarter has three hangars: one at rows 0 and 1, and two at rows 2 and
// 3.
const Layout kStarter = {"..12..", "..34..", "12AQ12", "34SL34", "..Wr..", "......"};
// The lower-case q and d are a living quarters and a missile defence still being built. The
// lower-case r is a finished small radar.
const Layout kGrowing = {"12Q.12", "34QL34", "12ALWR", "34SLWD", "CSq.d.", "..r..."};
const Layout kFortress = {"12QQ12", "34QQ34", "12ALLW", "34SLWW", "CSRDDQ", "QSLLWC"};
const Layout kOutpost = {"......", "..12..", "..34..", "..AQ..", "..Sr..", "......"};

// The upper-case R is the large radar, code 5. Any character not listed falls to 4, the small
// radar, so 'r' needs no case of its own. MakeBase only ever passes the upper-case forms of
// building cells.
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

// Reads the layout row by row into the flat index 6 * row + column, so the cell at row 2, column 3
// lands at index 15.
vorlan::TBasisTeil MakeBase(const std::string& name, const Layout& layout, int wealth) {
    vorlan::TBasisTeil base;
    base.name = name;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const char cell = layout[static_cast<std::size_t>(row)][column];
            const auto index = static_cast<std::size_t>(6 * row + column);
            // Empty cells get both the empty facility marker and the no-build-days marker, so they
            // never read as a finished access lift with code 0.
            if (cell == '.') {
                base.layout[index] = vorlan::kEmptyCell;
                base.buildDays[index] = vorlan::kNoBuildDays;
                continue;
            }
            // Lower-case 'r' is excluded because it names the finished small radar, so a small
            // radar can never be shown under construction.
            const bool building = cell >= 'a' && cell <= 'z' && cell != 'r';
            base.layout[index] =
                FacilityCode(building ? static_cast<char>(cell - 'a' + 'A') : cell);
            // Days left grow with the row. In kGrowing the 'q' in row 4 gets 5 + 3 * 4 = 17 days.
            // Finished facilities get 0.
            base.buildDays[index] = building ? static_cast<std::uint8_t>(5 + 3 * row) : 0;
        }
    }
    // Staff scale with wealth. At the largest wealth used, 5, that gives 50 engineers and 60
    // scientists, well inside a byte.
    base.staff1 = static_cast<std::uint8_t>(10 * wealth);  // engineers
    base.staff2 = static_cast<std::uint8_t>(12 * wealth);  // scientists
    // Craft weapons and their ammunition, side arms, rifles, heavy weapons: the same entries in
    // both games.
    const std::vector<std::pair<int, int>> stores = {{0, 1},   {6, 12}, {8, 5},   {15, 4},
                                                     {16, 10}, {17, 8}, {18, 30}, {19, 1},
                                                     {20, 6},  {27, 1}, {28, 4}};
    // Each listed stores entry gets its amount times wealth. For example, entry 18 at wealth 5
    // holds 150. Entries not listed keep their default.
    for (const auto& [entry, amount] : stores)
        base.stores[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(amount * wealth);
    return base;
}

// Thousands of dollars a month per council country, in record order.
constexpr std::array<std::int16_t, 16> kFundingLevel = {600, 450, 330, 320, 400, 250, 200, 380,
                                                        500, 200, 240, 220, 100, 150, 120, 300};

// Days since the campaign began on the first of January of its first year.
int DaysIn(int yearsIn, int month, int day) {
    // Cumulative days before each month of a non-leap year, so leap days are not counted. The day
    // is 1-based, hence the minus one. For example, yearsIn 1, month 9, day 3 gives 365 + 273 + 2
    // = 640.
    constexpr std::array<int, 12> kMonthStarts = {0,   31,  59,  90,  120, 151,
                                                  181, 212, 243, 273, 304, 334};
    return 365 * yearsIn + kMonthStarts[static_cast<std::size_t>(month)] + day - 1;
}

// 0 = Sunday, as the games count; month 0 = January.
int Weekday(int year, int month, int day) {
    // January and February are counted with the previous year. For example, year 1999, month 0,
    // day 1 uses y = 1998: (1998 + 499 - 19 + 4 + 0 + 1) % 7 = 5, a Friday.
    constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 2 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[static_cast<std::size_t>(month)] + day) % 7;
}

// A default-constructed Campaign has an empty name, which WriteGame treats as a slot never saved
// into. Money may be negative.
struct Campaign {
    std::string name;
    std::int32_t money;
    int yearsIn;  // 0 = the first year
    int month, day, hour, minute;
    // Base names paired with a layout that must outlive the campaign. These point at the
    // file-level constants.
    std::vector<std::pair<std::string, const Layout*>> bases;
    int wealth;
    std::vector<std::pair<int, std::int16_t>> moods;  // country, mood
};

// Describes a slot for one game kind: 0 uses the UFO calendar start, any other value the TFTD one.
SlotDescription Describe(const Campaign& campaign, int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.noise = false;
    slot.saveName = vorlan::Utf8ToWindows1252(campaign.name);
    slot.money = campaign.money;
    slot.year = (gameKind == 0 ? 1999 : 2040) + campaign.yearsIn;
    slot.month = campaign.month;
    slot.day = campaign.day;
    slot.weekday = Weekday(slot.year, slot.month, slot.day);
    slot.hour = campaign.hour;
    slot.minute = campaign.minute;
    // Location numbers are shared by bases and craft. Base i takes 3i and its two craft take 3i +
    // 1 and 3i + 2, while craftSlot counts the craft across all bases.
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
        // In the first year only the months up to the current one have funding, and later years
        // have all twelve. For example, country 0 in month 1 gets 600 + 15 * ((7 + 0) % 5) = 630.
        const int months = campaign.yearsIn > 0 ? 12 : campaign.month + 1;
        for (int m = 0; m < months; ++m)
            country.funding[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(
                kFundingLevel[c] + 15 * ((m * 7 + static_cast<int>(c)) % 5));
    }
    // Moods are applied after the funding so that mood 0 can wipe every month already filled.
    // Countries not listed keep the description's default.
    for (const auto& [country, mood] : campaign.moods) {
        auto& described = slot.countries[static_cast<std::size_t>(country)];
        described.pact = mood;
        if (mood == 0) described.funding.fill(0);
        if (mood == 1) described.pending = 1;
    }
    // Research and forces are described last because they need the game kind and bases set above,
    // and both use the same day count.
    const int days = DaysIn(campaign.yearsIn, campaign.month, campaign.day);
    vorlan::demo::DescribeResearch(slot, days);
    vorlan::demo::DescribeForces(slot, days, campaign.wealth);
    return slot;
}

// Returns exactly ten campaigns in slot order. The empty {} entry is slot 6, and WriteGame reads
// indexes 0 to 9.
std::vector<Campaign> Campaigns(int gameKind) {
    const bool ufo = gameKind == 0;
    const std::string home = ufo ? "Alpha Nord" : "Tiefsee Eins";
    const auto name = [ufo](const char* ufoName, const char* tftdName) {
        return std::string(ufo ? ufoName : tftdName);
    };
    // Moods of countries other than happy: 2 average, 1 unhappy (and about to defect), 0 gone
    // over to the aliens.
    return {
        {.name = name("Erster Kontakt", "Erste Tauchfahrt"),
         .money = 4150000,
         .yearsIn = 0,
         .month = 1,
         .day = 12,
         .hour = 14,
         .minute = 5,
         .bases = {{home, &kStarter}},
         .wealth = 1,
         .moods = {}},
        {.name = name("Sommeroffensive", "Sturm im Atlantik"),
         .money = 7820400,
         .yearsIn = 0,
         .month = 6,
         .day = 21,
         .hour = 22,
         .minute = 40,
         .bases = {{home, &kGrowing}, {"Sued Kap", &kStarter}, {"Ostwacht", &kOutpost}},
         .wealth = 2,
         .moods = {{12, 2}}},
        {.name = name("Auf nach Cydonia", "Angriff auf T'leth"),
         .money = 38500000,
         .yearsIn = 1,
         .month = 9,
         .day = 3,
         .hour = 8,
         .minute = 15,
         .bases = {{home, &kFortress},
                   {"Sued Kap", &kFortress},
                   {"Ostwacht", &kGrowing},
                   {"Pazifik", &kGrowing},
                   {"Anden", &kStarter},
                   {"Sibirien", &kOutpost}},
         .wealth = 4,
         .moods = {{3, 2}}},
        {.name = name("Krisenjahr", "Dunkle Wasser"),
         .money = -350000,
         .yearsIn = 0,
         .month = 10,
         .day = 30,
         .hour = 3,
         .minute = 0,
         .bases = {{home, &kGrowing}, {"Sued Kap", &kStarter}},
         .wealth = 1,
         .moods = {{1, 1}, {7, 0}, {13, 0}, {5, 2}}},
        {.name = name("Ohne Diplomatie", "Funkstille"),
         .money = 2600000,
         .yearsIn = 0,
         .month = 4,
         .day = 8,
         .hour = 11,
         .minute = 11,
         .bases = {{home, &kGrowing}, {"Ostwacht", &kOutpost}},
         .wealth = 2,
         .moods = {}},
        {},
        {.name = name("Grüne Hölle über Köln", "Überfall vor Rügen"),
         .money = 5400000,
         .yearsIn = 0,
         .month = 3,
         .day = 17,
         .hour = 19,
         .minute = 45,
         .bases = {{home, &kGrowing}, {"Koeln", &kStarter}},
         .wealth = 2,
         .moods = {{4, 1}}},
        {.name = name("Kleine Buchstaben", "Aus dem DOS kopiert"),
         .money = 9100000,
         .yearsIn = 0,
         .month = 7,
         .day = 2,
         .hour = 6,
         .minute = 30,
         .bases = {{home, &kGrowing}, {"Sued Kap", &kGrowing}, {"Ostwacht", &kStarter}},
         .wealth = 3,
         .moods = {}},
        {.name = name("Acht Stützpunkte", "Acht Unterseebasen"),
         .money = 61200000,
         .yearsIn = 2,
         .month = 1,
         .day = 25,
         .hour = 17,
         .minute = 0,
         .bases = {{home, &kFortress},
                   {"Sued Kap", &kFortress},
                   {"Ostwacht", &kFortress},
                   {"Pazifik", &kGrowing},
                   {"Anden", &kGrowing},
                   {"Sibirien", &kGrowing},
                   {"Sahara", &kStarter},
                   {"Arktis", &kOutpost}},
         .wealth = 5,
         .moods = {{9, 2}, {14, 2}}},
        {.name = name("Neues Spiel", "Neuer Anfang"),
         .money = 4000000,
         .yearsIn = 0,
         .month = 0,
         .day = 1,
         .hour = 12,
         .minute = 0,
         .bases = {{home, &kStarter}},
         .wealth = 1,
         .moods = {}},
    };
}

// Slot 5 is written without DIPLOM.DAT, slot 6 as a bare empty folder and slot 8 with lower-case
// file names.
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
        // The lower-case setting goes both into the slot and into its path, so the folder and file
        // names agree.
        slot.lowerCaseNames = n == 8;
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(gameFolder, n, slot.lowerCaseNames),
                                   slot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, and --help prints the same usage but exits with 0.
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: vorlan-make-demo FOLDER\n"
                     "Writes FOLDER/ufo and FOLDER/tftd, each a game folder with ten demo slots.\n";
        return argc == 2 ? 0 : 2;
    }
    // Any exception from creating folders or writing slots is printed and turns into exit code 1.
    // Slots written before it stay on disk.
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
