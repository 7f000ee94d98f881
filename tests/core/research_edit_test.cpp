/*
 * Tests the research editing layer on save slots that SessionFixture builds. It covers how listed
 * rows map to topic numbers, which topics need an artefact, and each production item's category.
 * It also covers the status a row shows over all bases, the "Alles erforscht" and "Originalwerte"
 * actions, the unlock and Ufopaedia check panels, and the clamping of a typed project. Most tests
 * open a slot through Loaded, change CurrentData or a base's project arrays directly, call one
 * session-level function, then check the data, the session's Modified flag and the messages the
 * fixture collected.
 */
#include "research/research_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "research/research_files.h"
#include "research/ufopaedia.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

TEST(ResearchRows, RowsShowTheTopicsInOrderWithoutTheLeftOutOnes) {
    struct Case {
        int game, row, topic;
    };
    // Row 42 lands on topic 45 because topics 42 to 44 are left out of both games. TFTD also
    // leaves out topic 65, so its row 62 lands on 66 and its last row 88 lands on topic 92.
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {0, 41, 41},
                                           {0, 42, 45},
                                           {0, 92, 95},
                                           {1, 41, 41},
                                           {1, 42, 45},
                                           {1, 61, 64},
                                           {1, 62, 66},
                                           {1, 88, 92}}) {
        EXPECT_EQ(TopicOfRow(c.row, c.game), c.topic) << c.game << " row " << c.row;
    }
    // UFO's 96 topics less the three left out give 93 rows. TFTD's 94 topics less 42 to 44, 65 and
    // the unreached 93 give 89.
    EXPECT_EQ(ListedTopicRows(0), 93);
    EXPECT_EQ(ListedTopicRows(1), 89);
    for (int game : {0, 1}) {
        int previous = -1;
        for (int row = 0; row < ListedTopicRows(game); ++row) {
            const int topic = TopicOfRow(row, game);
            // A strictly rising topic means the rows keep the topics' order and never show one
            // topic twice.
            EXPECT_GT(topic, previous);
            EXPECT_FALSE((topic >= 42 && topic <= 44) || (game == 1 && topic == 65)) << topic;
            previous = topic;
        }
    }
}

TEST(ResearchRows, ArtefactsAndProductionCategories) {
    struct Artefact {
        int game, topic;
        bool needed;
    };
    // The cases sit at the edges: in UFO topic 19 needs no artefact and 20 does, in TFTD 18 needs
    // none and 19 does, and topic 62 needs one only in UFO.
    for (const Artefact& c : std::vector<Artefact>{{0, 3, false},
                                                   {0, 19, false},
                                                   {0, 20, true},
                                                   {0, 62, true},
                                                   {1, 18, false},
                                                   {1, 19, true},
                                                   {1, 62, false},
                                                   {1, 69, true},
                                                   {1, 95, true}}) {
        EXPECT_EQ(ArtefactNeeded(c.topic, c.game), c.needed) << c.game << " topic " << c.topic;
    }
    struct Category {
        int game, item, category;
    };
    // TFTD's own items: the Gauss clips are ammunition, the blades and lances weapons, then the
    // ammunition of the Gauss HWP and one unknown item.
    for (const Category& c : std::vector<Category>{{0, 0, 0},
                                                   {0, 7, 3},
                                                   {0, 14, 4},
                                                   {0, 34, 9},
                                                   {1, 35, 5},
                                                   {1, 37, 5},
                                                   {1, 38, 4},
                                                   {1, 40, 4},
                                                   {1, 41, 3},
                                                   {1, 42, 0}}) {
        EXPECT_EQ(ProductionCategory(c.item, c.game), c.category) << c.game << " item " << c.item;
    }
}

// A loaded slot with bases in slots 0 and 2; the data can then be set up per test.
struct Loaded {
    // Every Loaded opens save slot 1, so each test or case starts from data freshly read from
    // files the fixture wrote.
    explicit Loaded(int game) : f(game) {
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases = {{0, 3, {}}, {2, 4, {}}};
        f.AddSlot(slot);
        f.session.OpenSaveSlot(1);
    }
    // CurrentData is the copy the edits change; the session's OriginalData keeps what was loaded,
    // and the restore tests compare against it.
    TSpielDaten& data() { return f.session.CurrentData; }
    // Returns a reference into CurrentData, so a project set through it is what the tested
    // functions read.
    TBasisTeil& base(int slot) { return *data().Bases.Find(slot); }
    SessionFixture f;
};

TEST(ResearchProjects, StatusOverAllBases) {
    struct Case {
        const char* name;
        int game, row;
        bool researched;
        int projectAt;  // base slot with a project on the row's topic, -1 none
        ProjectStatus status;
    };
    // A researched topic on rows up to 58 in UFO or 64 in TFTD shows as researched. On the later
    // rows, researched and without a project shows kStatusNoProject, while a project in any base
    // shows it in work.
    for (const Case& c : std::vector<Case>{
             {"project elsewhere", 0, 10, false, 2, kStatusInWork},
             {"researched wins", 0, 10, true, 2, kStatusResearched},
             {"nothing", 0, 10, false, -1, kStatusNotResearched},
             {"alien topic researched", 0, 59, true, -1, kStatusNoProject},
             {"alien topic in work", 0, 59, true, 0, kStatusInWork},
             {"last UFO plain row", 0, 58, true, -1, kStatusResearched},
             {"TFTD alien topic", 1, 65, true, -1, kStatusNoProject},
             {"last TFTD plain row", 1, 64, true, -1, kStatusResearched},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh Loaded for each case keeps one case's flags and projects out of the next.
        Loaded l(c.game);
        const int topic = TopicOfRow(c.row, c.game);
        l.data().Researched[topic] = c.researched;
        // A nonzero project value in any one base is enough for the row to count as in work.
        if (c.projectAt >= 0) l.base(c.projectAt).projectValues[topic] = 30;
        EXPECT_EQ(ProjectStatusOfRow(l.data(), c.row, c.game), c.status);
    }
}

TEST(ResearchEdit, AllResearchedEndsEveryProjectButTheLeftOutTopics) {
    Loaded l(1);
    // Topic 10 is a listed topic with a project in every base; the value on 65 and the count on 43
    // sit on left-out topics.
    for (int slot : {0, 1, 2}) {
        l.base(slot).projectValues[10] = 20;
        l.base(slot).projectCounts[10] = 5;
        l.base(slot).projectValues[65] = 7;
        l.base(slot).projectCounts[43] = 3;
    }
    // Scientists set to a topic not yet begun end with it too.
    l.base(1).projectCounts[11] = 2;
    l.data().Researched[43] = false;
    // The question names what ends: topic 10 in three bases and topic 11 in one; the left-out
    // topics 43 and 65 go on.
    EXPECT_EQ(ProjectsEndedByResearchAll(l.data(), 1), 4);
    // After the action, no project is left that it would end, so asking again counts zero.
    ASSERT_TRUE(ResearchAll(l.f.session));
    EXPECT_EQ(ProjectsEndedByResearchAll(l.data(), 1), 0);
    EXPECT_TRUE(l.f.session.Modified);
    // The topics just before and after each gap, and the last listed one, all end researched.
    for (int topic : {0, 41, 45, 64, 66, 92}) EXPECT_TRUE(l.data().Researched[topic]) << topic;
    // The topics the tree does not show stay as they were, the last of TFTD's 94 among them.
    for (int topic : {42, 43, 44, 65, 93}) {
        EXPECT_FALSE(l.data().Researched[topic]) << topic;
        EXPECT_FALSE(l.data().Researchable[topic]) << topic;
    }
    // Only the listed topic's project is cleared in each base; the left-out topics keep their
    // value 7 and count 3.
    for (int slot : {0, 1, 2}) {
        EXPECT_EQ(l.base(slot).projectValues[10], 0);
        EXPECT_EQ(l.base(slot).projectCounts[10], 0);
        EXPECT_EQ(l.base(slot).projectValues[65], 7);
        EXPECT_EQ(l.base(slot).projectCounts[43], 3);
    }

    // Without the base records the flags are set and the inner fault reported.
    Loaded broken(0);
    // With no base records left, the flags can still be set, but the action fails and reports the
    // routine's name.
    broken.data().Bases.Clear();
    EXPECT_FALSE(ResearchAll(broken.f.session));
    // The flags were written before the failure, so the first topic is already researched.
    EXPECT_TRUE(broken.data().Researched[0]);
    EXPECT_EQ(broken.f.TakeMessages(), std::vector<std::string>{"F5 RAllClick"});
}

TEST(ResearchEdit, OriginalValuesOfTheListOrOfOneBasesProjects) {
    Loaded l(0);
    l.data().Researched[5] = true;
    l.data().Researchable[45] = true;
    l.data().Researched[43] = true;  // not listed: stays
    l.base(0).projectValues[5] = 9;
    l.base(2).projectValues[5] = 9;
    l.f.session.Modified = false;
    // Only base 2's projects return to their loaded zero; base 0 keeps its 9, and the session is
    // still marked changed.
    RestoreProjects(l.f.session, 2);
    EXPECT_TRUE(l.f.session.Modified);
    EXPECT_EQ(l.base(2).projectValues[5], 0);
    EXPECT_EQ(l.base(0).projectValues[5], 9);
    // Resets the listed topics' flags and the projects of every base, but leaves topic 43, which
    // no row lists.
    RestoreResearch(l.f.session);
    EXPECT_FALSE(l.data().Researched[5]);
    EXPECT_FALSE(l.data().Researchable[45]);
    EXPECT_TRUE(l.data().Researched[43]);
    EXPECT_EQ(l.base(0).projectValues[5], 0) << "the projects of every base";
}

// "Originalwerte" takes back all that "Alles erforscht" did, in both games: the data is as loaded.
TEST(ResearchEdit, OriginalValuesUndoAllResearched) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        Loaded l(game);
        // The same projects go into OriginalData, so they count as loaded and must return after
        // "Alles erforscht" ends them.
        for (TSpielDaten* data : {&l.data(), &l.f.session.OriginalData}) {
            data->Bases.Find(0)->projectValues[10] = 20;
            data->Bases.Find(2)->projectCounts[92] = 4;
        }
        const TSpielDaten& data = l.data();
        const auto researched = data.Researched;
        const auto researchable = data.Researchable;
        // The bases are copied by value so that they can be compared after both actions have
        // changed the live ones.
        const TBasisTeil base0 = l.base(0);
        const TBasisTeil base2 = l.base(2);
        ASSERT_TRUE(ResearchAll(l.f.session));
        RestoreResearch(l.f.session);
        EXPECT_EQ(data.Researched, researched);
        EXPECT_EQ(data.Researchable, researchable);
        EXPECT_EQ(l.base(0), base0);
        EXPECT_EQ(l.base(2), base2);
    }
}

// With RESEARCH.DAT cut short no save writes the flags: a flag taken anyway would be shown, never
// written, and claimed as saved after the next save.
TEST(ResearchEdit, FlagsAreRefusedWhileResearchDatCannotBeWritten) {
    SessionFixture f(1);
    SlotDescription slot;
    slot.gameKind = 1;
    slot.bases = {{0, 3, {}}};
    const auto folder = f.AddSlot(slot);
    // Ten bytes is too short a RESEARCH.DAT for the session to write back, which makes every flag
    // edit refused.
    std::filesystem::resize_file(folder / "RESEARCH.DAT", 10);
    f.session.OpenSaveSlot(1);
    // Clears the messages from loading, so that only those of the two refused calls remain.
    f.TakeMessages();
    const auto researched = f.session.CurrentData.Researched;
    SetResearchFlags(f.session, 5, true, true);
    EXPECT_FALSE(ResearchAll(f.session));
    EXPECT_EQ(f.session.CurrentData.Researched, researched);
    EXPECT_FALSE(f.session.Modified);
    // Naming RESEARCH.DAT.
    EXPECT_EQ(f.TakeMessages(),
              std::vector<std::string>(2, "!ResNr. " + std::to_string(kResEditNotWritten)));
}

TEST(ResearchEdit, UnlockPanelChecks) {
    Loaded l(1);
    l.data().ProductionUnlocked[42] = true;
    // TFTD has 43 production items, so item 42 is the last check.
    std::vector<bool> checks = UnlockChecks(l.data(), UnlockKind::Production, 1);
    EXPECT_EQ(checks.size(), 43u);
    EXPECT_TRUE(checks.back());
    EXPECT_EQ(UnlockChecks(l.data(), UnlockKind::Facilities, 1).size(), 17u);
    EXPECT_EQ(UnlockChecks(l.data(), UnlockKind::Production, 0).size(), 35u);

    struct Case {
        CheckAction action;
        std::vector<bool> after;
    };
    // Invert flips each check on its own, so true, false, true becomes false, true, false.
    for (const Case& c : std::vector<Case>{{CheckAction::All, {true, true, true}},
                                           {CheckAction::None, {false, false, false}},
                                           {CheckAction::Invert, {false, true, false}}}) {
        std::vector<bool> three{true, false, true};
        ApplyCheckAction(three, c.action);
        EXPECT_EQ(three, c.after);
    }

    // Inverting turns the unset item 0 on and the set item 42 off before the checks are accepted.
    ApplyCheckAction(checks, CheckAction::Invert);
    AcceptUnlockChecks(l.f.session, UnlockKind::Production, checks);
    EXPECT_TRUE(l.f.session.Modified);
    EXPECT_TRUE(l.data().ProductionUnlocked[0]);
    EXPECT_FALSE(l.data().ProductionUnlocked[42]);
    // "Originalwerte" of the panel shows the checks as last loaded.
    EXPECT_FALSE(UnlockChecks(l.f.session.OriginalData, UnlockKind::Production, 1)[0]);
    EXPECT_TRUE(UnlockFileRead(l.f.session, UnlockKind::Facilities));
}

TEST(ResearchEdit, ProjectAcceptClampsAndKeepsWhatIsNoNumber) {
    struct Case {
        const char* scientists;
        const char* days;
        int count, value;
    };
    // Scientists are clamped to 0..255 and days to 0..32767, and spaces around a number are
    // dropped. Text that is not a number, or left empty, keeps the stored 200 and 77, while "0" is
    // taken as zero.
    for (const Case& c : std::vector<Case>{{"300", "99999", 255, 32767},
                                           {"-5", "-1", 0, 0},
                                           {" 12 ", "40", 12, 40},
                                           {"abc", "", 200, 77},
                                           {"200", "0", 200, 0}}) {
        SCOPED_TRACE(std::string(c.scientists) + " / " + c.days);
        Loaded l(0);
        l.base(2).projectCounts[45] = 200;
        l.base(2).projectValues[45] = 77;
        // In UFO, row 42 lists topic 45, so the project written is the one on topic 45.
        AcceptProject(l.f.session, 2, 42, c.scientists, c.days);
        EXPECT_EQ(l.base(2).projectCounts[45], c.count);
        EXPECT_EQ(l.base(2).projectValues[45], c.value);
        // The session counts as changed in every case, even when both inputs were kept.
        EXPECT_TRUE(l.f.session.Modified);
    }
}

TEST(ResearchEdit, CompletingABasesProjectsAndWhereProjectsShow) {
    Loaded l(0);
    l.base(2).projectValues[0] = 5;
    l.base(2).projectValues[2] = 120;
    l.base(2).projectValues[3] = -4;
    // Every nonzero value, whether 5, 120 or -4, becomes 1, and a topic with no project stays at
    // 0.
    CompleteProjects(l.f.session, 2);
    EXPECT_EQ(l.base(2).projectValues[0], 1);
    EXPECT_EQ(l.base(2).projectValues[1], 0);
    EXPECT_EQ(l.base(2).projectValues[2], 1);
    EXPECT_EQ(l.base(2).projectValues[3], 1);

    // Projects show for base slot 2 but not for slot 1, and not at all once the project file is
    // not marked as read.
    EXPECT_TRUE(CanShowProjects(l.f.session, 2));
    EXPECT_FALSE(CanShowProjects(l.f.session, 1));
    l.f.session.FileOk[kProjectDat] = false;
    EXPECT_FALSE(CanShowProjects(l.f.session, 2));
}

TEST(Ufopaedia, CategoriesPerGame) {
    struct Case {
        int game, category, start, entries, firstName;
    };
    // Each category starts where the one before it ends: UFO's category 2 starts at 16 with 20
    // entries, so 3 starts at 36. The name entry is the start plus 214 in UFO and plus 220 in
    // TFTD, so 36 gives 250 and 55 gives 275.
    for (const Case& c : std::vector<Case>{{0, 0, 0, 11, 214},
                                           {0, 2, 16, 20, 230},
                                           {0, 3, 36, 13, 250},
                                           {0, 8, 108, 8, 322},
                                           {1, 0, 0, 11, 220},
                                           {1, 2, 16, 26, 236},
                                           {1, 3, 42, 13, 262},
                                           {1, 4, 55, 17, 275},
                                           {1, 8, 114, 8, 334}}) {
        SCOPED_TRACE(std::to_string(c.game) + " category " + std::to_string(c.category));
        EXPECT_EQ(UfopaediaStart(c.category, c.game), c.start);
        EXPECT_EQ(UfopaediaCategoryEntries(c.category, c.game), c.entries);
        EXPECT_EQ(UfopaediaNameEntry(c.start, c.game), c.firstName);
    }
    // The start of the category past the last one is the total entry count.
    EXPECT_EQ(UfopaediaStart(kUfopaediaCategories, 0), UfopaediaEntries(0));
    EXPECT_EQ(UfopaediaStart(kUfopaediaCategories, 1), UfopaediaEntries(1));
}

TEST(Ufopaedia, HeadingShowsTheButtonsCaptionAsTheButtonShowsIt) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A doubled "&" shows one "&", a single "&" before a letter is dropped, and a trailing "&"
    // stays. So "A&&&B" gives "A&B".
    for (const Case& c :
         std::vector<Case>{{"XCOM - RAUMSCHIFFE && BEWAFFNUNG", "XCOM - RAUMSCHIFFE & BEWAFFNUNG"},
                           {"&UFOs", "UFOs"},
                           {"A&&&B", "A&B"},
                           {"Ende&", "Ende&"},
                           {"", ""}}) {
        EXPECT_EQ(ShownCaption(c.caption), c.shown) << c.caption;
    }
}

TEST(Ufopaedia, CategoryAcceptAndTheWholeUfopaedia) {
    Loaded l(0);
    OpenUfopaediaCategory(l.f.session, 3);
    // UFO's category 3 starts at entry 36 with 13 entries, so check 0 is entry 36 and check 12 is
    // entry 48. Entries 35 and 49, outside the category, stay locked.
    std::vector<bool> checks = UfopaediaChecks(l.data(), 3, 0);
    ASSERT_EQ(checks.size(), 13u);
    checks[0] = true;
    checks[12] = true;
    AcceptUfopaediaChecks(l.f.session, checks);
    EXPECT_TRUE(l.f.session.Modified);
    EXPECT_TRUE(l.data().UfopaediaUnlocked[36] && l.data().UfopaediaUnlocked[48]);
    EXPECT_FALSE(l.data().UfopaediaUnlocked[35] || l.data().UfopaediaUnlocked[49]);

    l.f.session.Modified = false;
    // All 116 UFO entries are unlocked; index 116, one past them, is left alone.
    UnlockWholeUfopaedia(l.f.session);
    EXPECT_TRUE(l.f.session.Modified);
    for (int entry = 0; entry < 116; ++entry) EXPECT_TRUE(l.data().UfopaediaUnlocked[entry]);
    EXPECT_FALSE(l.data().UfopaediaUnlocked[116]);
    // Unlocking what is unlocked already is no change.
    l.f.session.Modified = false;
    UnlockWholeUfopaedia(l.f.session);
    EXPECT_FALSE(l.f.session.Modified);
}

}  // namespace
}  // namespace vorlan
