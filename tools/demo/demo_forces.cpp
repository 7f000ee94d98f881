/*
 * Fills a demo campaign slot with soldiers, equipped craft, transfers under way and captured
 * aliens, all drawn from one Dice seeded from the slot's money, its day count and its game kind,
 * so the same slot always comes out the same. DescribeForces runs FitCraft, AddSoldiers,
 * AddTransfers and AddAliens in that order on the one Dice. Every roll moves that shared state, so
 * adding, removing or reordering a roll changes every value after it. Research must already be
 * described, because armour, weapons, craft types, stores and psi training all ask Researched. The
 * slot must hold two craft per base, transport first.
 */
#include "demo_forces.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "craft/craft_edit.h"
#include "demo_research.h"
#include "text/encoding.h"

namespace vorlan::demo {

namespace {

using testing::AlienDescription;
using testing::CraftLocation;
using testing::SlotDescription;
using testing::SoldierDescription;
using testing::TransferDescription;

// Every soldier differs, yet every run writes the same demo.
class Dice {
  public:
    // The seed is spread by a multiplication and shifted by one. Unsigned arithmetic wraps modulo
    // 2^32, so every seed value is valid.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Returns a value from low to high inclusive. It takes one linear congruential step, drops the
    // low eight bits and reduces the rest modulo high - low + 1. Roll(0, 3) gives 0, 1, 2 or 3, so
    // a test for 0 passes about one time in four.
    int Roll(int low, int high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(high - low + 1));
    }

  private:
    std::uint32_t state_;
};

// Recruits of the sixteen council countries, in UTF-8.
struct Nation {
    std::array<const char*, 2> men, women;
    std::array<const char*, 4> families;
};

// Indexed by recruit number modulo 16, so recruits 0, 16, 32 and so on all come from the first
// nation.
const std::array<Nation, 16> kNations = {{
    {{"John", "Michael"}, {"Sarah", "Jessica"}, {"Miller", "Johnson", "Carter", "Brooks"}},
    {{"Ivan", "Dmitri"}, {"Olga", "Natalia"}, {"Petrov", "Volkov", "Sokolov", "Morozov"}},
    {{"James", "Oliver"}, {"Emma", "Charlotte"}, {"Smith", "Hughes", "Bennett", "Clarke"}},
    {{"Pierre", "Luc"}, {"Camille", "Amelie"}, {"Dubois", "Lefevre", "Moreau", "Girard"}},
    {{"Jürgen", "Stefan"}, {"Käthe", "Anja"}, {"Müller", "Schröder", "Weiß", "Köhler"}},
    {{"Marco", "Luca"}, {"Giulia", "Chiara"}, {"Rossi", "Bianchi", "Ferrari", "Conti"}},
    {{"Jose", "Carlos"}, {"Lucia", "Carmen"}, {"Garcia", "Martinez", "Navarro", "Ortega"}},
    {{"Wei", "Jun"}, {"Mei", "Xiu"}, {"Chen", "Wang", "Liu", "Zhang"}},
    {{"Hiroshi", "Kenji"}, {"Yuki", "Akiko"}, {"Tanaka", "Sato", "Suzuki", "Watanabe"}},
    {{"Rahul", "Arjun"}, {"Priya", "Anjali"}, {"Sharma", "Patel", "Singh", "Rao"}},
    {{"Joao", "Rafael"}, {"Ana", "Beatriz"}, {"Souza", "Silva", "Oliveira", "Costa"}},
    {{"Jack", "Liam"}, {"Chloe", "Isla"}, {"Wilson", "Taylor", "Kelly", "Walsh"}},
    {{"Chidi", "Olusegun"}, {"Ngozi", "Amara"}, {"Okafor", "Adeyemi", "Eze", "Balogun"}},
    {{"Pieter", "Sipho"}, {"Thandi", "Annelie"}, {"van Wyk", "Nkosi", "Botha", "Dlamini"}},
    {{"Ahmed", "Omar"}, {"Fatima", "Nour"}, {"Hassan", "Mahmoud", "Farouk", "Saleh"}},
    {{"Ethan", "Marc"}, {"Emily", "Sophie"}, {"Tremblay", "Roy", "Gagnon", "Campbell"}},
}};

// Recruit n: the nations take turns, and each gives sixteen different names before repeating.
SoldierDescription Recruit(int n) {
    // Recruit 17 gives nation 1 and round 1. Round 1 is odd, so the recruit is a woman. The
    // first-name index is 1 / 2 % 2 = 0 and the family index is (0 + 1 + 1) % 4 = 2, giving Olga
    // Sokolov.
    const Nation& nation = kNations[static_cast<std::size_t>(n % 16)];
    const int round = n / 16;
    SoldierDescription soldier;
    soldier.gender = static_cast<std::uint8_t>(round % 2);
    const auto& firsts = soldier.gender == 0 ? nation.men : nation.women;
    // The gender changes every round and the first name every second round, so within one nation
    // men and women alternate from round to round.
    const std::string first = firsts[static_cast<std::size_t>(round / 2 % 2)];
    const std::string family =
        nation.families[static_cast<std::size_t>((round / 4 + round + n % 16) % 4)];
    soldier.name = Utf8ToWindows1252(first + " " + family);
    return soldier;
}

// Promotions follow the missions flown, the most experienced first, within the games' quotas:
// a sergeant per five soldiers, a captain per eleven, a colonel per 23, a commander from 30 on.
void Promote(std::vector<SoldierDescription>& soldiers) {
    // Fallen soldiers carry rank -1, so they are left out of both the ordering and the quota
    // counts.
    std::vector<std::size_t> living;
    for (std::size_t n = 0; n < soldiers.size(); ++n)
        if (soldiers[n].rank >= 0) living.push_back(n);
    // stable_sort keeps soldiers with equal missions in list order, so earlier recruits win ties
    // for a scarce rank.
    std::stable_sort(living.begin(), living.end(), [&soldiers](std::size_t a, std::size_t b) {
        return soldiers[a].missions > soldiers[b].missions;
    });
    const int count = static_cast<int>(living.size());
    // Free places per rank index 0 to 5. The two lowest ranks are limited only by the head count,
    // so the step-down loop below always stops. With 12 living soldiers there are 2 places at
    // index 2, 1 at index 3 and none above.
    std::array<int, 6> places = {count, count, count / 5, count / 11, count / 23, count / 30};
    constexpr std::array<int, 5> kMissionsFor = {2, 5, 9, 14, 20};  // squaddie .. commander
    for (const std::size_t n : living) {
        int rank = 0;
        // The rank is the number of thresholds reached: 10 missions pass 2, 5 and 9, which gives
        // index 3.
        while (rank < 5 && soldiers[n].missions >= kMissionsFor[static_cast<std::size_t>(rank)])
            ++rank;
        while (places[static_cast<std::size_t>(rank)] == 0) --rank;
        --places[static_cast<std::size_t>(rank)];
        soldiers[n].rank = static_cast<std::int16_t>(rank);
    }
}

// Rolls seven base stats and their gains, then bravery, psi strength and look. The number and
// order of rolls shape every later value. The psi rolls happen only when psiLab is true, because
// && skips the call otherwise.
void Train(SoldierDescription& soldier, Dice& dice, int missions, bool psiLab) {
    constexpr std::array<std::pair<int, int>, 7> kInitial = {
        {{50, 60}, {25, 40}, {40, 70}, {30, 60}, {20, 40}, {40, 70}, {50, 80}}};
    constexpr std::array<int, 7> kGainCap = {30, 20, 40, 30, 20, 50, 30};
    for (std::size_t stat = 0; stat < kInitial.size(); ++stat) {
        soldier.initial[stat] =
            static_cast<std::uint8_t>(dice.Roll(kInitial[stat].first, kInitial[stat].second));
        // Gains grow with missions and are capped per stat. 10 missions and a roll of 3 give 10 *
        // 3 / 2 = 15, which is below every cap.
        soldier.gain[stat] =
            static_cast<std::uint8_t>(std::min(kGainCap[stat], missions * dice.Roll(1, 3) / 2));
    }
    soldier.braveryCode = static_cast<std::uint8_t>(dice.Roll(5, 10));  // bravery 60 .. 10
    // One code step per six missions, up to 4.
    soldier.braveryGainCode = static_cast<std::uint8_t>(std::min(4, missions / 6));
    soldier.psiStrength = static_cast<std::uint8_t>(dice.Roll(20, 100));
    soldier.look = static_cast<std::uint8_t>(dice.Roll(0, 3));
    if (psiLab && dice.Roll(0, 3) == 0)
        soldier.psiSkill = static_cast<std::uint8_t>(dice.Roll(10, 60));
    if (psiLab && dice.Roll(0, 3) == 0) soldier.psiTraining = 1;
}

std::uint8_t BestArmour(const SlotDescription& slot) {
    if (Researched(slot, kFlyingArmour)) return 3;
    if (Researched(slot, kPowerArmour)) return 2;
    return Researched(slot, kArmour) ? 1 : 0;
}

// The soldiers of every base, the first of them seated in its transport; base 0 is the oldest
// and its soldiers the most experienced. A few have fallen, one moves to the second base.
void AddSoldiers(SlotDescription& slot, Dice& dice, int days, int wealth, int firstRecruit) {
    // Every seated soldier in every base gets the same armour, the best one researched.
    const std::uint8_t armour = BestArmour(slot);
    const bool psiLab = Researched(slot, kPsiLab);
    // A transport seats at most 14. The first base has 8 + 2 * wealth soldiers, so from wealth 4
    // on some of them stay behind.
    const int seats = std::min(14, 8 + 2 * wealth);
    for (std::size_t b = 0; b < slot.bases.size(); ++b) {
        const int count = b == 0 ? 8 + 2 * wealth : 2 + wealth;
        // Craft 2b is the base's transport as FitCraft set it up. A seated soldier records its
        // location.
        const CraftLocation& transport = slot.crafts[2 * b];
        for (int s = 0; s < count; ++s) {
            const int n = static_cast<int>(slot.soldiers.size());
            SoldierDescription soldier = Recruit(firstRecruit + n);
            // Base 0's soldiers gain a mission per 18 days and the other bases' per 30, and each
            // later recruit of a base has two fewer. On day 180, base 0's soldier s = 3 gets 10 -
            // 6 plus -2 to 2, so 2 to 6 missions. The result never drops below zero.
            const int missions = std::max(0, days / (b == 0 ? 18 : 30) - 2 * s + dice.Roll(-2, 2));
            soldier.missions = static_cast<std::int16_t>(missions);
            soldier.kills = static_cast<std::int16_t>(missions * dice.Roll(1, 4) / 2);
            soldier.base = static_cast<std::int16_t>(slot.bases[b].location);
            // After day 20, about one soldier in eight is wounded. A wounded soldier gets neither
            // a seat nor armour.
            if (days > 20 && dice.Roll(0, 7) == 0)
                soldier.recoveryDays = static_cast<std::int16_t>(dice.Roll(3, 25));
            if (s < seats && soldier.recoveryDays == 0) {
                soldier.craft = static_cast<std::int16_t>(transport.location);
                soldier.armour = armour;
            }
            Train(soldier, dice, missions, psiLab);
            slot.soldiers.push_back(soldier);
        }
        if (b == 0) {
            // One fallen soldier per 150 days. They are listed after base 0's living soldiers and
            // before the next base's recruits.
            for (int fallen = 0; fallen < days / 150; ++fallen) {
                // Half a name cycle on, so the fallen share no name with the living.
                SoldierDescription dead =
                    Recruit(firstRecruit + static_cast<int>(slot.soldiers.size()) + 128);
                // Rank -1 keeps the fallen out of Promote, and base -1 ties them to no base.
                dead.rank = -1;
                dead.base = -1;
                dead.missions = static_cast<std::int16_t>(dice.Roll(1, 6));
                dead.kills = static_cast<std::int16_t>(dice.Roll(0, 4));
                Train(dead, dice, dead.missions, false);
                slot.soldiers.push_back(dead);
            }
        }
    }
    // Promotion runs once over all bases, so the quotas count the whole force.
    Promote(slot.soldiers);
    // No soldier moves without a second base or before day 60.
    if (slot.bases.size() < 2 || days < 60) return;
    // The newest soldier of the first base is on the way to the second.
    const auto moving = static_cast<std::size_t>(8 + 2 * wealth - 1);
    SoldierDescription& soldier = slot.soldiers[moving];
    soldier.base = -1;
    soldier.craft = -1;
    // The soldier leaves base and craft and becomes a kind 2 transfer whose object is the
    // soldier's list index. Promotion has already run, so the soldier keeps its rank.
    slot.transfers.push_back({.from = static_cast<std::uint8_t>(slot.bases[0].location),
                              .to = static_cast<std::uint8_t>(slot.bases[1].location),
                              .hours = static_cast<std::uint8_t>(dice.Roll(3, 20)),
                              .kind = 2,
                              .object = static_cast<std::int16_t>(moving),
                              .amount = 1});
}

// Equipment a transport carries: craft stores entry, amount, the topic it needs (-1 none).
struct Kit {
    std::size_t entry;
    std::uint8_t amount;
    int topic;
};
// Entries with topic -1 are always loaded. The others are loaded only once their topic is
// researched.
const std::vector<Kit> kUfoKit = {{7, 6, -1},  {8, 12, -1}, {24, 8, -1}, {17, 1, -1}, {18, 4, -1},
                                  {32, 4, -1}, {29, 2, 2},  {22, 4, 30}, {35, 2, 6},  {36, 6, 7}};
const std::vector<Kit> kTftdKit = {{7, 6, -1},  {8, 12, -1}, {27, 8, -1}, {17, 1, -1},
                                   {18, 4, -1}, {35, 4, -1}, {32, 2, 2},  {23, 4, 30},
                                   {24, 8, 63}, {41, 2, 6},  {42, 6, 7}};

// Rounds a weapon holds when full: missiles or torpedoes, cannon shells, beam charges.
constexpr std::array<std::int16_t, 6> kFullAmmo = {6, 3, 200, 2, 100, 100};

// Weapon numbers index kFullAmmo, so each must be 0 to 5. Each weapon starts full.
void Arm(CraftLocation& fighter, std::int8_t first, std::int8_t second) {
    fighter.weapon1 = first;
    fighter.ammo1 = kFullAmmo[static_cast<std::size_t>(first)];
    fighter.weapon2 = second;
    fighter.ammo2 = kFullAmmo[static_cast<std::size_t>(second)];
}

// Craft 2b and 2b + 1 are base b's transport and interceptor. The first base flies the newest
// types its research allows.
void FitCraft(SlotDescription& slot, Dice& dice, int days) {
    const std::vector<Kit>& kit = slot.gameKind == 0 ? kUfoKit : kTftdKit;
    // Missile type 3 needs its research; otherwise type 1 after day 90 and type 0 before. The
    // cannon is 5, 4 or 2 depending on research.
    const std::int8_t missile = Researched(slot, kBigMissile) ? 3 : days > 90 ? 1 : 0;
    const std::int8_t cannon = Researched(slot, kHeavyBeam)    ? 5
                               : Researched(slot, kBeamCannon) ? 4
                                                               : 2;
    for (std::size_t b = 0; b < slot.bases.size(); ++b) {
        CraftLocation& transport = slot.crafts[2 * b];
        CraftLocation& fighter = slot.crafts[2 * b + 1];
        // Both craft of a base take its location as home. AddTransfers later clears this for base
        // 3's interceptor.
        transport.homeBase = fighter.homeBase = static_cast<std::int16_t>(slot.bases[b].location);
        // Only the first base gets the researched transport and fighter types; the others keep the
        // types already placed.
        if (b == 0 && Researched(slot, kUltimateCraft))
            transport.type = 2;
        else if (b == 0 && Researched(slot, kNewTransporter))
            transport.type = 1;
        if (b == 0 && Researched(slot, kNewFighter)) fighter.type = 4;
        for (const Kit& item : kit)
            if (item.topic < 0 || Researched(slot, item.topic))
                transport.stores[item.entry] = item.amount;
        // The tank is read after the type is settled, so an upgraded transport gets its own full
        // load.
        const int fullTank = CraftMaxFuel(slot.gameKind, transport.type);
        transport.fuel = static_cast<std::int16_t>(fullTank);
        // One transport in four is refuelling with 20 to 90 percent of a full tank: with 1000,
        // that is a roll of 200 to 900.
        if (dice.Roll(0, 3) == 0) {
            transport.status = 3;  // refuelling
            transport.fuel = static_cast<std::int16_t>(dice.Roll(fullTank / 5, fullTank * 9 / 10));
        }
        Arm(fighter, missile, cannon);
        fighter.fuel = static_cast<std::int16_t>(CraftMaxFuel(slot.gameKind, fighter.type));
        // After day 60, the second base's interceptor is under repair with 20 to 80 damage and its
        // first weapon empty.
        if (b == 1 && days > 60) {
            fighter.status = 2;  // repairs after a fight
            fighter.damage = static_cast<std::int16_t>(dice.Roll(20, 80));
            fighter.ammo1 = 0;
        }
    }
}

// Purchases, staff and equipment under way; with four bases also an interceptor moving on.
void AddTransfers(SlotDescription& slot, Dice& dice, int days, int wealth) {
    const auto at = [&slot](std::size_t b) {
        return static_cast<std::uint8_t>(slot.bases[b].location);
    };
    const auto hours = [&dice](int low, int high) {
        return static_cast<std::uint8_t>(dice.Roll(low, high));
    };
    constexpr std::int16_t kClips = 18, kGrenades = 34, kMediKits = 39;  // store words
    // Every campaign has clips bound for base 0 and a kind 3 transfer of 4 + wealth to the last
    // base. The other shipments need day 20.
    slot.transfers.push_back({.to = at(0), .hours = hours(24, 72), .object = kClips, .amount = 24});
    slot.transfers.push_back({.to = at(slot.bases.size() - 1),
                              .hours = hours(24, 72),
                              .kind = 3,
                              .amount = static_cast<std::uint16_t>(4 + wealth)});
    if (days < 20) return;
    slot.transfers.push_back(
        {.to = at(0), .hours = hours(24, 72), .object = kGrenades, .amount = 10});
    slot.transfers.push_back({.to = at(0), .hours = hours(24, 72), .kind = 4, .amount = 5});
    if (slot.bases.size() >= 2)
        slot.transfers.push_back(
            {.from = at(0), .to = at(1), .hours = hours(4, 18), .object = kMediKits, .amount = 3});
    // Only with four bases: craft 7, base 3's interceptor, loses its home and travels from base 2
    // to base 3, with its location as the transfer object. This overrides what FitCraft set, so
    // FitCraft must run first.
    if (slot.bases.size() < 4) return;
    CraftLocation& fighter = slot.crafts[2 * 3 + 1];
    fighter.homeBase = -1;
    fighter.status = 1;  // out
    slot.transfers.push_back({.from = at(2),
                              .to = at(3),
                              .hours = hours(2, 12),
                              .kind = 1,
                              .object = static_cast<std::int16_t>(fighter.location),
                              .amount = 1});
}

// Races by the day they show up; terror units only have the terrorist rank.
struct Race {
    std::uint8_t race;
    std::vector<std::uint8_t> ranks;  // the more common first
    int fromDay;
};
// Both tables are ordered by fromDay, which the prefix count in AddAliens relies on.
const std::vector<Race> kUfoRaces = {
    {1, {6, 5, 4, 3, 2, 1}, 0}, {5, {6, 5, 4, 2}, 30}, {4, {6, 5, 3}, 150},
    {2, {6, 5, 3, 2}, 200},     {8, {7}, 250},         {3, {6, 2, 1}, 400}};
const std::vector<Race> kTftdRaces = {{1, {6, 5, 4, 3, 2, 1}, 0}, {2, {6, 5, 4, 1}, 30},
                                      {3, {6, 5, 4, 2}, 150},     {6, {7}, 200},
                                      {4, {6, 5}, 300},           {5, {7}, 350}};

constexpr std::int8_t kContainment = 8;

void AddAliens(SlotDescription& slot, Dice& dice, int days) {
    const std::vector<Race>& races = slot.gameKind == 0 ? kUfoRaces : kTftdRaces;
    std::size_t known = 0;
    while (known < races.size() && races[known].fromDay <= days) ++known;
    constexpr std::size_t kRecords = 50;
    for (const auto& described : slot.bases) {
        const TBasisTeil& base = described.base;
        int cells = 0;
        for (std::size_t cell = 0; cell < base.layout.size(); ++cell)
            if (base.layout[cell] == kContainment && base.buildDays[cell] == 0) ++cells;
        // One alien per 90 days, up to the space: day 400 with one cell gives 4.
        const int held = std::min(4 * cells, days / 90);
        // At most 50 alien records across all bases. Once the cap is reached, later bases get
        // none.
        for (int n = 0; n < held && slot.aliens.size() < kRecords; ++n) {
            const Race& race =
                races[static_cast<std::size_t>(dice.Roll(0, static_cast<int>(known) - 1))];
            const int last = static_cast<int>(race.ranks.size()) - 1;
            // Taking the lower of two rolls favours the front of ranks: with four ranks, index 0
            // comes up 7 times in 16.
            const auto rank = race.ranks[static_cast<std::size_t>(
                std::min(dice.Roll(0, last), dice.Roll(0, last)))];
            slot.aliens.push_back(
                AlienDescription{race.race, rank, static_cast<std::uint8_t>(described.location)});
        }
    }
}

}  // namespace

void DescribeForces(SlotDescription& slot, int days, int wealth) {
    // The dice are seeded with money XOR days, plus the game kind. The XOR alone, via seed % 16,
    // also picks the first recruit's nation.
    const auto seed = static_cast<std::uint32_t>(slot.money) ^ static_cast<std::uint32_t>(days);
    Dice dice(seed + static_cast<std::uint32_t>(slot.gameKind));
    // FitCraft runs first for two reasons. AddSoldiers seats soldiers by the transport's location,
    // and AddTransfers overrides an interceptor's home that FitCraft sets.
    FitCraft(slot, dice, days);
    AddSoldiers(slot, dice, days, wealth, static_cast<int>(seed % 16));
    AddTransfers(slot, dice, days, wealth);
    AddAliens(slot, dice, days);
}

}  // namespace vorlan::demo
