/*
 * Tests the save checks on TSpielDaten built in memory. CheckLimits finds capacities exceeded, bad
 * research projects and negative stores, CheckSave adds broken links, and NewFindings keeps only
 * what a later check adds. BuildTwoBases gives every test two empty bases, at locations 0 and 1.
 * Each case then adds facilities and things, including some that must not count. The texts are
 * produced with tables parsed from the shipped language files and checked in both games' wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "checks/save_check.h"
#include "research/research_files.h"
#include "text/encoding.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

// Base "Nord" in slot 0 at location 0 and base "Sued" in slot 1 at location 1, both with empty
// layouts and nothing in them; craft added later stand on no location record.
void BuildTwoBases(TSpielDaten& data) {
    // Base slot n is put at location n, so a homeBase or alien location of 0 means base 0 and 1
    // means base 1. All other slots stay without a location and so hold no base.
    data.BaseLoc.fill(kNoLocation);
    data.CraftSlot.fill(kNoLocation);
    for (int slot = 0; slot < 2; ++slot) {
        TBasisTeil* base = data.Bases.Append(slot == 0 ? "Nord" : "Sued");
        // Empty cells and kNoBuildDays mean no facility counts until a case places one.
        base->layout.fill(kEmptyCell);
        base->buildDays.fill(kNoBuildDays);
        data.BaseLoc[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(slot);
    }
}

// Two finished facilities of the code and a third still being built.
void PlaceTwoAndOneBuilding(TBasisTeil& base, std::int8_t code) {
    // Cells 0, 2 and 4 are not neighbours. Cell 4 keeps 7 build days, so it is unfinished and adds
    // no room, which leaves the capacity at 2 × each.
    for (std::size_t cell : {0u, 2u, 4u}) {
        base.layout[cell] = code;
        base.buildDays[cell] = cell == 4 ? 7 : 0;
    }
}

TSoldatTeil* AddSoldier(TSpielDaten& data, std::int8_t base) {
    TSoldatTeil* soldier = data.Soldiers.Append("Rekrut");
    soldier->base = base;
    return soldier;
}

// This is declared here because tests above its definition already use it.
std::string ReadDataFile(const char* name);

// The findings of base 0 under one rule; the cases put things elsewhere to show they do not count
// there.
std::vector<LimitFinding> AtFirstBase(const std::vector<LimitFinding>& all, LimitRule rule) {
    std::vector<LimitFinding> found;
    for (const LimitFinding& finding : all)
        if (finding.rule == rule && finding.base == 0) found.push_back(finding);
    return found;
}

TEST(SaveCheck, EachCapacityHoldsExactlyAtItsLimitAndNotOneBeyondInBothGames) {
    struct Case {
        const char* what;
        LimitRule rule;
        // Gives base 0 its room and returns how much it holds.
        std::function<int(TBasisTeil&)> room;
        // Puts `count` things into base 0, with things elsewhere that must not count.
        std::function<void(TSpielDaten&, int count)> fill;
    };
    // Gives a case's room function: it places two finished facilities and one under construction,
    // and returns 2 × each as the limit.
    auto facilities = [](std::int8_t code, int each) {
        return [code, each](TBasisTeil& base) {
            PlaceTwoAndOneBuilding(base, code);
            return 2 * each;
        };
    };
    const std::vector<Case> cases = {
        {"craft", LimitRule::CraftBeyondHangars, facilities(kHangarTopLeft, kCraftPerHangar),
         [](TSpielDaten& data, int count) {
             for (int i = 0; i < count; ++i) data.Crafts.Append()->homeBase = 0;
             data.Crafts.Append()->homeBase = 1;
             TCraftTeil* removed = data.Crafts.Append();
             removed->homeBase = 0;
             removed->type = kCraftRemoved;
         }},
        {"people", LimitRule::PeopleBeyondQuarters,
         facilities(kLivingQuartersCode, kPeoplePerQuarters),
         [](TSpielDaten& data, int count) {
             TBasisTeil& base = *data.Bases.Find(0);
             base.staff1 = 30;  // engineers
             base.staff2 = 40;  // scientists
             // 30 engineers and 40 scientists count as people. With two quarters of 50 the limit
             // is 100, so 30 soldiers are added at the limit and 31 beyond it. Dead soldiers,
             // soldiers at the other base and soldiers in transfer are not counted.
             for (int i = 0; i < count - 70; ++i) AddSoldier(data, 0);
             AddSoldier(data, 0)->rank = kSoldierDead;
             AddSoldier(data, 1);
             AddSoldier(data, kSoldierInTransfer);
         }},
        {"aliens", LimitRule::AliensBeyondContainment,
         facilities(kAlienContainmentCode, kAliensPerContainment),
         [](TSpielDaten& data, int count) {
             for (int i = 0; i < count; ++i) {
                 TAlienTeil* alien = data.Aliens.Append();
                 alien->race = 1;
                 alien->location = 0;
             }
             // An empty record at location 0 and an alien in transit are not counted; two
             // containments of 10 give a limit of 20.
             data.Aliens.Append()->race = 0;  // an empty record at location 0
             TAlienTeil* transit = data.Aliens.Append();
             transit->race = 2;
             transit->location = kAlienInTransit;
         }},
        {"scientists beyond laboratories", LimitRule::ProjectScientistsBeyondLaboratories,
         facilities(kLaboratoryCode, kScientistsPerLaboratory),
         [](TSpielDaten& data, int count) {
             TBasisTeil& base = *data.Bases.Find(0);
             // Scientists on all of a base's topics are summed, so 60 on topic 0 plus the rest on
             // topic 5 reach the count. projectCounts holds bytes, so each share stays below 256.
             // Base 1's 200 scientists do not count toward base 0.
             base.projectCounts[0] = 60;
             base.projectCounts[5] = static_cast<std::uint8_t>(count - 60);
             data.Bases.Find(1)->projectCounts[0] = 200;
         }},
        {"scientists beyond staff", LimitRule::ProjectScientistsBeyondStaff,
         [](TBasisTeil& base) {
             // Scientists on projects are limited by staff2 alone. The 90 engineers in staff1 add
             // nothing, so the limit is 12.
             base.staff2 = 12;
             base.staff1 = 90;  // engineers are no scientists
             return 12;
         },
         [](TSpielDaten& data, int count) {
             data.Bases.Find(0)->projectCounts[3] = static_cast<std::uint8_t>(count);
         }},
        {"psionic trainees", LimitRule::TraineesBeyondPsiLaboratories,
         facilities(kPsiLaboratoryCode, kTraineesPerPsiLaboratory),
         [](TSpielDaten& data, int count) {
             // Soldiers not training, trainees at base 1 and dead trainees do not count.
             for (int i = 0; i < count; ++i) AddSoldier(data, 0)->psiTraining = 1;
             AddSoldier(data, 0);
             AddSoldier(data, 1)->psiTraining = 1;
             TSoldatTeil* dead = AddSoldier(data, 0);
             dead->psiTraining = 1;
             dead->rank = kSoldierDead;
         }},
    };
    for (int game = 0; game < 2; ++game) {
        for (const Case& test : cases) {
            for (int extra = 0; extra < 2; ++extra) {
                SCOPED_TRACE(::testing::Message() << "game " << game << ", " << test.what
                                                  << (extra == 0 ? ", at the limit" : ", beyond"));
                TSpielDaten data;
                BuildTwoBases(data);
                const int limit = test.room(*data.Bases.Find(0));
                test.fill(data, limit + extra);
                // AtFirstBase keeps only this rule's findings at base 0, so other rules firing in
                // the same data do not disturb the case.
                const auto found = AtFirstBase(CheckLimits(data, game), test.rule);
                if (extra == 0) {
                    EXPECT_TRUE(found.empty());
                } else {
                    // A finding holds the rule, the base, the subject, the count and the limit.
                    // Capacity rules use subject 0.
                    EXPECT_EQ(found,
                              (std::vector<LimitFinding>{{test.rule, 0, 0, limit + 1, limit}}));
                }
            }
        }
    }
}

TEST(SaveCheck, ProjectsNeedAResearchableTopicNotResearchedYet) {
    struct Case {
        int game;
        int topic;
        bool researchable, researched;
        std::int16_t days;
        std::vector<LimitRule> expected;
    };
    using R = LimitRule;
    // A topic both unresearchable and researched gives only ProjectAlreadyResearched. A project
    // with 0 days is not checked at all. A topic index equal to ResearchTopics(1) lies past the
    // last TFTD topic and gives no finding.
    const std::vector<Case> cases = {
        {0, 10, true, false, 30, {}},
        {0, 10, false, false, 30, {R::ProjectNotResearchable}},
        {1, 10, true, true, 30, {R::ProjectAlreadyResearched}},
        {1, 10, false, true, 30, {R::ProjectAlreadyResearched}},
        // No days left: no project, whatever the flags say.
        {0, 10, false, true, 0, {}},
        // The last topic of each game counts, a topic beyond the game's files does not.
        {0, ResearchTopics(0) - 1, false, false, 5, {R::ProjectNotResearchable}},
        {1, ResearchTopics(1) - 1, false, false, 5, {R::ProjectNotResearchable}},
        {1, ResearchTopics(1), false, false, 5, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "game " << test.game << ", topic " << test.topic << ", days " << test.days);
        TSpielDaten data;
        BuildTwoBases(data);
        // Every topic is made researchable, so only the case's own topic can give a finding.
        data.Researchable.fill(true);
        const auto at = static_cast<std::size_t>(test.topic);
        data.Researchable[at] = test.researchable;
        data.Researched[at] = test.researched;
        // The project is placed at base 1, which is why every finding must name base 1.
        data.Bases.Find(1)->projectValues[at] = test.days;
        std::vector<LimitRule> rules;
        for (const LimitFinding& finding : CheckLimits(data, test.game)) {
            EXPECT_EQ(finding.base, 1);
            EXPECT_EQ(finding.subject, test.topic);
            rules.push_back(finding.rule);
        }
        EXPECT_EQ(rules, test.expected);
    }
}

TEST(SaveCheck, NegativeStoresCountOnlyInTheEntriesTheGameUses) {
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        TSpielDaten data;
        BuildTwoBases(data);
        // Only entries below UsedStoresEntries(game) are judged, so the last used one holds -3.
        // Entry 0 holds 0, which is not negative.
        const int last = UsedStoresEntries(game) - 1;
        data.Bases.Find(0)->stores[static_cast<std::size_t>(last)] = -3;
        data.Bases.Find(0)->stores[0] = 0;
        // In game 0 the entry just past the used range is set to -1 and must not be reported.
        if (game == 0) data.Bases.Find(1)->stores[last + 1] = -1;  // carried along, unused
        EXPECT_EQ(CheckLimits(data, game),
                  (std::vector<LimitFinding>{{LimitRule::NegativeStores, 0, last, -3, 0}}));
    }
}

// A base exactly full, with a craft, a soldier and a live alien on their way to it: the games
// keep room for what is under way, so each overfills its facility. Transfers that arrived (0
// hours) or go elsewhere count nowhere.
TEST(SaveCheck, WhatIsOnItsWayCountsAgainstTheBaseItGoesTo) {
    TSpielDaten data;
    BuildTwoBases(data);
    TBasisTeil& base = *data.Bases.Find(0);
    // One finished hangar, one living quarters and one containment give limits of 1 craft, 50
    // people and 10 aliens.
    for (const auto& [cell, code] :
         {std::pair{0, kHangarTopLeft}, {2, kLivingQuartersCode}, {4, kAlienContainmentCode}}) {
        base.layout[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(code);
        base.buildDays[static_cast<std::size_t>(cell)] = 0;
    }
    data.Crafts.Append()->homeBase = 0;
    // 49 engineers plus one soldier fill the quarters exactly at 50.
    base.staff1 = 49;
    AddSoldier(data, 0);
    for (int i = 0; i < kAliensPerContainment; ++i) {
        TAlienTeil* alien = data.Aliens.Append();
        alien->race = 1;
        alien->location = 0;
    }
    const auto atNord = [&] {
        std::vector<LimitFinding> found = CheckLimits(data, 0);
        std::erase_if(found, [](const LimitFinding& finding) { return finding.base != 0; });
        return found;
    };
    ASSERT_TRUE(atNord().empty());
    // A transfer's destination is a location; location 0 is base 0, "Nord".
    auto send = [&](std::uint8_t kind, std::uint8_t to, std::uint8_t hours) {
        TTransTeil* transfer = data.Transfers.Append();
        transfer->kind = kind;
        transfer->destination = to;
        transfer->hours = hours;
        transfer->quantity = 1;
    };
    // Transfers going to location 1, and those with 0 hours left, which have already arrived,
    // leave base 0 exactly full.
    for (std::uint8_t kind : {kTransferCraft, kTransferSoldier, kTransferLiveAlien}) {
        send(kind, 1, 5);
        send(kind, 0, 0);
    }
    send(kTransferScientists, 0, 0);
    ASSERT_TRUE(atNord().empty());
    // Each transfer still 5 hours away adds 1 to its count, which gives e.g. 50 + 1 = 51 people
    // against 50, with 1 in the last field.
    for (std::uint8_t kind : {kTransferCraft, kTransferSoldier, kTransferLiveAlien})
        send(kind, 0, 5);
    EXPECT_EQ(atNord(),
              (std::vector<LimitFinding>{{LimitRule::CraftBeyondHangars, 0, 0, 2, 1, 1},
                                         {LimitRule::PeopleBeyondQuarters, 0, 0, 51, 50, 1},
                                         {LimitRule::AliensBeyondContainment, 0, 0, 11, 10, 1}}));
    TextTables tables;
    ParseLanguageText(tables, ReadDataFile("Language.txt"));
    // Each text states how many of the counted things are still on their way.
    for (const LimitFinding& finding : atNord()) {
        const std::string text = LimitFindingText({tables.Res, tables.UData, 0}, data, finding);
        EXPECT_NE(text.find("1 davon unterwegs"), std::string::npos) << text;
    }
}

TEST(SaveCheck, ASlotWithoutBaseIsNotChecked) {
    TSpielDaten data;
    BuildTwoBases(data);
    TBasisTeil& gone = *data.Bases.Find(1);
    gone.stores[0] = -5;
    gone.projectCounts[0] = 9;
    // Without a location, slot 1 holds no base, so its negative stores and its scientists are not
    // judged.
    data.BaseLoc[1] = kNoLocation;
    EXPECT_TRUE(CheckLimits(data, 0).empty());
}

TEST(SaveCheck, NewFindingsLeaveOutWhatTheDataHeldBeforeHoweverFarItGrew) {
    TSpielDaten data;
    BuildTwoBases(data);
    // Base 0 has no hangar, so even this one craft is beyond its limit.
    data.Crafts.Append()->homeBase = 0;
    const SaveFindings before = CheckSave(data, 0);
    ASSERT_EQ(before.limits.size(), 1u);

    // More crafts at the same base under the same rule do not make a new finding.
    data.Crafts.Append()->homeBase = 0;  // further beyond the same limit
    data.Bases.Find(1)->stores[4] = -1;  // a new limit
    // No base stands at location 7, so this craft's home link is broken.
    data.Crafts.Append()->homeBase = 7;  // a craft of no existing base: a broken tie
    const SaveFindings now = CheckSave(data, 0);
    const SaveFindings fresh = NewFindings(before, now);
    ASSERT_EQ(fresh.links.size(), 1u);
    EXPECT_EQ(fresh.links[0].rule, LinkRule::CraftHomeNotBase);
    EXPECT_EQ(fresh.limits, (std::vector<LimitFinding>{{LimitRule::NegativeStores, 1, 4, -1, 0}}));
    EXPECT_TRUE(NewFindings(now, now).Empty());
}

// The file is read whole and in binary, so Windows-1252 bytes stay as they are.
std::string ReadDataFile(const char* name) {
    // A path, not a string sum: GCC 12 warns falsely about the sum's copy (-Warray-bounds).
    std::ifstream in(std::filesystem::path(VORLAN_DATA_DIR) / name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(SaveCheck, TextsNameTheBaseAndTheNumbersInBothLanguages) {
    TSpielDaten data;
    BuildTwoBases(data);
    // Names are stored in Windows-1252 as the save data holds them; texts are turned back to UTF-8
    // only for comparison.
    data.Bases.Find(0)->name = Utf8ToWindows1252("Süd");
    for (int i = 0; i < 4; ++i) data.Crafts.Append()->homeBase = 0;
    data.Bases.Find(0)->layout[0] = kHangarTopLeft;
    data.Bases.Find(0)->buildDays[0] = 0;
    // Researchable is left as built, so this project on topic 2 gives the not-researchable finding
    // expected below.
    data.Bases.Find(0)->projectValues[2] = 9;
    // No base stands at location 9: this gives the one broken link.
    data.Crafts.Append()->homeBase = 9;
    const SaveFindings findings = CheckSave(data, 0);
    ASSERT_EQ(findings.links.size(), 1u);
    // There are two limit findings: 4 crafts for one hangar, and the project.
    ASSERT_EQ(findings.limits.size(), 2u);
    struct Language {
        const char* file;
        const char* craft;
        const char* project;
    };
    for (const Language& language :
         {Language{"Language.txt", "Stützpunkt 'Süd' hat fertige Hangars für 1 Fahrzeug, aber 4",
                   "Stützpunkt 'Süd' erforscht 'Medi-Kit', das nicht erforscht werden kann."},
          Language{"English.txt", "Base 'Süd' has room for 1 craft in its finished hangars, but 4",
                   "Base 'Süd' researches 'Medi-Kit', which cannot be researched."}}) {
        SCOPED_TRACE(language.file);
        TextTables tables;
        ParseLanguageText(tables, ReadDataFile(language.file));
        // The texts come with links first, then limits in their order.
        const auto texts = FindingTexts({tables.Res, tables.UData, 0}, data, findings);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], BrokenLinkText(tables.Res, data, findings.links[0]));
        // rfind with position 0 finds only a match at the start, so this tests a prefix.
        EXPECT_EQ(Windows1252ToUtf8(texts[1]).rfind(language.craft, 0), 0u) << texts[1];
        EXPECT_EQ(Windows1252ToUtf8(texts[2]), language.project);
    }
    // TFTD names its facilities otherwise, and the texts say them as the game does.
    for (const auto& [file, craft] :
         {std::pair{"Language.txt",
                    "Stützpunkt 'Süd' hat fertige Sub-Hangars für 1 U-Boot, aber 4"},
          std::pair{"English.txt",
                    "Base 'Süd' has room for 1 sub in its finished sub pens, but 4"}}) {
        TextTables tables;
        ParseLanguageText(tables, ReadDataFile(file));
        const std::string text =
            LimitFindingText({tables.Res, tables.XData, 1}, data, findings.limits[0]);
        EXPECT_EQ(Windows1252ToUtf8(text).rfind(craft, 0), 0u) << text;
    }
    // Every rule has its own text.
    TextTables tables;
    ParseLanguageText(tables, ReadDataFile("English.txt"));
    // A negative stores entry is named by the item, in each game's names.
    EXPECT_EQ(LimitFindingText({tables.Res, tables.UData, 0}, data,
                               {LimitRule::NegativeStores, 0, 0, -3}),
              "Base 'S\xfc"
              "d' holds a negative quantity of 'Stingray Launcher' in its stores (-3).");
    EXPECT_EQ(LimitFindingText({tables.Res, tables.XData, 1}, data,
                               {LimitRule::NegativeStores, 0, 0, -3}),
              "Base 'S\xfc"
              "d' holds a negative quantity of 'Ajax Launcher' in its stores (-3).");
    // Every rule's text is built from a bare finding with base 0, and none may contain
    // tables.Res.prefix.
    for (int rule = 0; rule < kLimitRuleCount; ++rule) {
        const std::string text = LimitFindingText({tables.Res, tables.UData, 0}, data,
                                                  {static_cast<LimitRule>(rule), 0});
        EXPECT_EQ(text.find(tables.Res.prefix), std::string::npos) << rule << ": " << text;
    }
}

}  // namespace
}  // namespace vorlan
