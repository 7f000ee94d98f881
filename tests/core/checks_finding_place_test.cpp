/*
 * Tests PlaceOf, which turns a limit finding or a broken link into a FindingPlace: the base, the
 * editor tab and the record index to open. Place builds one small data set. The expected places
 * pick the last counted record for crafts, aliens and trainees, and the first topic with
 * scientists for research. Where there is no single record the index is -1, and where there is no
 * base the base is kNoFindingBase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/finding_place.h"
#include "session/session.h"

namespace vorlan {
namespace {

// Puts base 0 at location 4 and base 1 at location 9; at base 0 craft 0 and 2 (craft 1 is at base
// 1, craft 3 removed), aliens 0 and 2 (alien 1 at base 1, alien 3 an empty record), soldiers 0 and
// 1 in psionic training (soldier 2 dead in training, soldier 3 in transfer), scientists on topics
// 5 and 8; transfer 0 goes to base 1.
void Place(TSpielDaten& data) {
    // Only slots 0 and 1 get a location, so no other base slot exists.
    data.BaseLoc.fill(kNoLocation);
    data.BaseLoc[0] = 4;
    data.BaseLoc[1] = 9;
    TBasisTeil* first = data.Bases.Append("Nord");
    data.Bases.Append("Sued");
    first->projectCounts[5] = 10;
    first->projectCounts[8] = 3;
    // homeBase holds a location, not a base slot: locations 4 and 9 are bases 0 and 1.
    for (const int home : {4, 9, 4, 4})
        data.Crafts.Append()->homeBase = static_cast<std::int16_t>(home);
    data.Crafts.Find(3)->type = kCraftRemoved;
    for (const int location : {4, 9, 4, 4}) {
        TAlienTeil* alien = data.Aliens.Append();
        alien->race = 1;
        alien->location = static_cast<std::uint8_t>(location);
    }
    // Race 0 makes alien 3 an empty record, so it is not counted as held at base 0.
    data.Aliens.Find(3)->race = 0;
    for (int n = 0; n < 4; ++n) {
        TSoldatTeil* soldier = data.Soldiers.Append("Rekrut");
        // Soldiers 0 to 2 are set to train, but soldier 2 is made dead below, so only 0 and 1
        // count as trainees.
        soldier->psiTraining = n < 3 ? 1 : 0;
    }
    data.Soldiers.Find(2)->rank = kSoldierDead;
    data.Soldiers.Find(3)->base = kSoldierInTransfer;
    data.Transfers.Append()->destination = 9;
}

TEST(FindingPlace, EachFindingLeadsToTheTabAndRecordThatEditWhatItNames) {
    TSpielDaten data;
    Place(data);
    struct Case {
        const char* what;
        LimitFinding finding;
        FindingPlace place;
    };
    // For the craft case, craft 2 rather than 3 is expected because craft 3 is removed. Base 1 has
    // no scientists on any topic, so its research place has record -1. A stores finding leads to
    // the base tab, with the base's own index as the record.
    const std::vector<Case> limits = {
        {"the last craft at home", {LimitRule::CraftBeyondHangars, 0}, {0, kTabFighter, 2}},
        {"the last live alien held",
         {LimitRule::AliensBeyondContainment, 0},
         {0, kTabKlimazelle, 2}},
        {"the last alive trainee",
         {LimitRule::TraineesBeyondPsiLaboratories, 0},
         {0, kTabSoldier, 1}},
        {"the first topic worked on",
         {LimitRule::ProjectScientistsBeyondLaboratories, 0},
         {0, kTabResearch, 5}},
        {"no topic worked on", {LimitRule::ProjectScientistsBeyondStaff, 1}, {1, kTabResearch, -1}},
        {"the topic researched",
         {LimitRule::ProjectAlreadyResearched, 1, 17},
         {1, kTabResearch, 17}},
        {"the base of its stores", {LimitRule::NegativeStores, 1, 3, -2}, {1, kTabBase, 1}},
        {"the base of its people", {LimitRule::PeopleBeyondQuarters, 0}, {0, kTabBase, 0}},
    };
    for (const Case& c : limits) EXPECT_EQ(PlaceOf(data, 0, c.finding), c.place) << c.what;

    const auto link = [](LinkRecordKind kind, int number) {
        return BrokenLink{LinkRule::SoldierNotDelivered, {{kind, number}}};
    };
    // Each link is placed at the base its record belongs to: soldier 3 is in transfer and at no
    // base, craft 1 and transfer 0 point at location 9, which is base 1.
    const std::vector<std::pair<BrokenLink, FindingPlace>> links = {
        {link(LinkRecordKind::Soldier, 3), {kNoFindingBase, kTabSoldier, 3}},
        {link(LinkRecordKind::Soldier, 0), {0, kTabSoldier, 0}},
        {link(LinkRecordKind::Craft, 1), {1, kTabFighter, 1}},
        {link(LinkRecordKind::Alien, 1), {1, kTabKlimazelle, 1}},
        {link(LinkRecordKind::Transfer, 0), {1, kTabTransfer, 0}},
        // A record the lists do not hold (any more) is at no base.
        {link(LinkRecordKind::Craft, 40), {kNoFindingBase, kTabFighter, 40}},
        {link(LinkRecordKind::Location, 9), {1, kTabFighter, -1}},
    };
    for (const auto& [broken, place] : links)
        EXPECT_EQ(PlaceOf(data, broken), place) << static_cast<int>(broken.records.front().kind);
}

}  // namespace
}  // namespace vorlan
