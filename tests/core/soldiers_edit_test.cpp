/*
 * Tests the soldier editing operations on a session opened from a generated save slot. They cover
 * accepting the edit form with its clamping and transfer handling, the base view, restoring,
 * reviving the fallen, refusing edits that would end the soldier list, adding, random filling and
 * copying. The SoldierEdit fixture builds the slot in Load, opens it and drains the opening
 * messages. So every test, and every pass of a case loop, calls Load before it touches soldiers.
 * Form then rebuilds the panel's view of a soldier. Soldiers are reached by record number in
 * CurrentData, while OriginalData keeps the data as loaded, which several tests check against.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "links/link_table.h"
#include "session_fixture.h"
#include "soldiers/soldier_edit.h"
#include "transfers/transfer_file.h"

namespace vorlan {
namespace {

using testing::BaseDescription;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::SoldierDescription;

// A fixed sequence of draws, repeated.
RandomSource Sequence(std::vector<std::uint32_t> values) {
    // The counter sits behind a shared pointer, so every copy of the returned source advances the
    // same position. For example, values {0,5,9} give 0,5,9,0,5,... across all copies.
    auto at = std::make_shared<std::size_t>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

// Bases in slots 1 (LOC.DAT record 4), 2 (record 6) and 5 (record 9); soldiers at record 4.
struct SoldierEdit : ::testing::Test {
    // The last `fallen` soldiers are dead, with the base word the games give the fallen.
    void Load(int soldiers = 3, int game = 0, int fallen = 0) {
        // This replaces any earlier fixture, so a test may call Load again to start from a fresh
        // slot.
        f = std::make_unique<SessionFixture>(game);
        // AddSoldier formats this pattern with the new record number plus one, so number 37 gives
        // "Soldat 038".
        f->tables.Res.entries[10].text = "Soldat %03i";
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases = {BaseDescription{1, 4, {}}, BaseDescription{2, 6, {}},
                      BaseDescription{5, 9, {}}};
        for (auto& base : slot.bases) base.base.name = "Basis";
        for (int i = 0; i < soldiers; ++i) {
            SoldierDescription s;
            s.name = "S" + std::to_string(i);
            // This is location record 4, which the session reads as slot 1.
            s.base = 4;
            s.initial = {50, 30, 40, 30, 20, 40, 50};
            s.rank = 1;
            // The fallen take the last places, so Load(2, 0, 1) kills only soldier 1. A file base
            // of -1 makes him read as in transfer.
            if (i >= soldiers - fallen) {
                s.rank = kSoldierDead;
                s.base = -1;
            }
            slot.soldiers.push_back(s);
        }
        f->AddSlot(slot);
        f->session.OpenSaveSlot(1);
        f->TakeMessages();
    }
    Session& S() { return f->session; }
    // There is no null check, so i must be a loaded record number.
    TSoldatTeil& Soldier(int i) { return *S().CurrentData.Soldiers.Find(i); }
    TTransTeil* TransferOf(int i) {
        return FindTransfer(S().CurrentData.Transfers, Soldier(i).transfer);
    }
    // The form as the panel shows the soldier, with the base box on the item given.
    SoldierForm Form(int i, int baseItem, bool inTransfer) {
        const TSoldatTeil& s = Soldier(i);
        SoldierForm form;
        form.name = s.name;
        // Rank items sit one above the rank, so item 0 stands for the dead rank.
        form.rankItem = s.rank + 1;
        form.baseEditable = true;
        // Base items follow the fixture's bases in order: item 0 is slot 1, item 1 is slot 2 and
        // item 2 is slot 5.
        form.baseItem = baseItem;
        form.inTransfer = inTransfer;
        form.craft = s.craft;
        form.kills = std::to_string(s.kills);
        form.missions = std::to_string(s.missions);
        form.recovery = std::to_string(s.recovery);
        for (int k = 0; k < kSoldierStats; ++k) form.values[k] = std::to_string(s.stats[k]);
        return form;
    }

    std::unique_ptr<SessionFixture> f;
};

TEST_F(SoldierEdit, AcceptClampsEveryValue) {
    struct Case {
        const char* what;
        int initialEntry;
        std::string initial;
        std::string gain;
        int wantInitial, wantGain;
    };
    // The cases work as follows. Time units of 300 clamp to 255, which leaves no room for an
    // improvement. A value of 200 with 80 trims the improvement to 55, so the sum stays 255.
    // Bravery rounds down to tens within 0..110, and its sum with the improvement stays at most
    // 250, so 100 and 200 give 150. Text that is not a number keeps the old value: 20 for entry 4
    // and 0 for improvements.
    const std::vector<Case> cases{
        {"time units over 255", 0, "300", "10", 255, 0},
        {"improvement over the sum", 0, "200", "80", 200, 55},
        {"negative improvement", 3, "40", "-5", 40, 0},
        {"not a number keeps", 4, "zwanzig", "x", 20, 0},
        {"bravery rounds down", 9, "57", "0", 50, 0},
        {"bravery above 110", 9, "115", "0", 110, 0},
        {"negative bravery", 9, "-7", "0", 0, 0},
        {"bravery sum over 250", 9, "100", "200", 100, 150},
        {"bravery improvement rounds", 9, "60", "47", 60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(1);
        SoldierForm form = Form(0, 0, false);
        // Each improvement sits ten entries above its value, so bravery at 9 pairs with 19.
        const auto gainEntry = c.initialEntry == 9 ? 19 : c.initialEntry + 10;
        form.values[c.initialEntry] = c.initial;
        form.values[gainEntry] = c.gain;
        AcceptSoldier(S(), Soldier(0), form);
        EXPECT_EQ(Soldier(0).stats[c.initialEntry], c.wantInitial);
        EXPECT_EQ(Soldier(0).stats[gainEntry], c.wantGain);
        EXPECT_TRUE(S().Modified);
    }
    Load(1);
    SoldierForm form = Form(0, 0, false);
    form.missions = "-5";
    form.kills = "99999";
    form.recovery = "bald";
    Soldier(0).recovery = 7;
    // Missions below zero become 0, kills clamp to 32767, and recovery text that is not a number
    // keeps the 7 set just before.
    AcceptSoldier(S(), Soldier(0), form);
    EXPECT_EQ(Soldier(0).missions, 0);
    EXPECT_EQ(Soldier(0).kills, 32767);
    EXPECT_EQ(Soldier(0).recovery, 7);
}

TEST_F(SoldierEdit, TransferOnOffAndOnAgainUsesOneRecordOnBothDataSets) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        Load(2, game);
        Soldier(1).craft = 3;
        // To the base of item 2 (slot 5, record 9).
        EXPECT_TRUE(AcceptSoldier(S(), Soldier(1), Form(1, 2, true)));
        // The new record runs from location 4 to location 9 for one hour and refers to soldier
        // record 1. The soldier also leaves his craft.
        TTransTeil* made = TransferOf(1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::vector<int>({made->origin, made->destination, made->hours, made->kind,
                                    made->quantity, made->reference}),
                  std::vector<int>({4, 9, 1, kTransferSoldier, 1, 1}));
        EXPECT_EQ(Soldier(1).base, kSoldierInTransfer);
        EXPECT_EQ(Soldier(1).craft, -1);
        EXPECT_EQ(Soldier(1).moveDestination, 9);
        // The record is mirrored into the original data with hours 0, so both sets hold the same
        // transfer count.
        ASSERT_EQ(S().OriginalData.Transfers.Count(), 1);
        EXPECT_EQ(S().OriginalData.Transfers.Find(0)->hours, 0);

        // Redirected to item 1, then taken out at item 0: the soldier stays at slot 1.
        AcceptSoldier(S(), Soldier(1), Form(1, 1, true));
        // Redirecting edits the same record in place instead of adding one.
        EXPECT_EQ(made->destination, 6);
        AcceptSoldier(S(), Soldier(1), Form(1, 0, false));
        // Switching the transfer off stops the record by setting its hours to 0. The soldier goes
        // back to his origin slot 1 with no move destination.
        EXPECT_EQ(made->hours, 0);
        EXPECT_EQ(Soldier(1).base, 1);
        EXPECT_EQ(Soldier(1).moveDestination, 0);

        // On again: the same record runs again rather than a second one.
        AcceptSoldier(S(), Soldier(1), Form(1, 1, true));
        // Switching it on again revives the stopped record with 1 hour instead of appending a new
        // one.
        EXPECT_EQ(S().CurrentData.Transfers.Count(), 1);
        EXPECT_EQ(TransferOf(1), made);
        EXPECT_EQ(made->hours, 1);

        ASSERT_TRUE(S().SaveAllFiles());
        // After a save and reload, the in-transfer state and the redirected destination 6 must
        // still be there.
        f->session.LoadAllFiles();
        EXPECT_EQ(Soldier(1).base, kSoldierInTransfer);
        ASSERT_NE(TransferOf(1), nullptr);
        EXPECT_EQ(TransferOf(1)->destination, 6);
        EXPECT_EQ(Soldier(1).moveDestination, game == 0 ? 0 : 6)
            << "only TFTD keeps the destination in the soldier's record";
    }
}

TEST_F(SoldierEdit, TransferEdgeCases) {
    Load(3);
    // To its own base: the transfer comes from the seller.
    AcceptSoldier(S(), Soldier(0), Form(0, 0, true));
    // Item 0 is the soldier's own slot 1, so the origin becomes kFromSeller instead of location 4.
    EXPECT_EQ(TransferOf(0)->origin, kFromSeller);
    // Dead in transfer: the transfer ends at the chosen base and the craft goes.
    SoldierForm dead = Form(0, 2, true);
    dead.rankItem = 0;
    AcceptSoldier(S(), Soldier(0), dead);
    // Rank item 0, with the transfer box still on, kills him. He is placed at slot 5 of item 2 and
    // his transfer is stopped.
    EXPECT_EQ(Soldier(0).rank, kSoldierDead);
    EXPECT_EQ(Soldier(0).base, 5);
    EXPECT_EQ(TransferOf(0)->hours, 0);
    // A base the file names nowhere stays, and no transfer is made.
    Soldier(1).base = kSoldierBaseUnknown;
    // AcceptSoldier returns false when it refuses the edit.
    EXPECT_FALSE(AcceptSoldier(S(), Soldier(1), Form(1, 2, true)));
    EXPECT_EQ(Soldier(1).base, kSoldierBaseUnknown);
    // A full transfer list: the message, and the soldier stays at its base.
    while (S().CurrentData.Transfers.Count() < 100) S().CurrentData.Transfers.Append();
    // This drains earlier messages, so only the refusal's message is compared.
    f->TakeMessages();
    EXPECT_FALSE(AcceptSoldier(S(), Soldier(2), Form(2, 2, true)));
    EXPECT_EQ(Soldier(2).base, 1);
    EXPECT_EQ(Soldier(2).transfer, kNoTransfer);
    EXPECT_EQ(f->TakeMessages(), std::vector<std::string>({"F4 F8 %s"}));
}

TEST_F(SoldierEdit, BaseViewFollowsBaseAndTransfer) {
    Load(3);
    AcceptSoldier(S(), Soldier(0), Form(0, 2, true));
    Soldier(2).base = kSoldierBaseUnknown;
    const SoldierBaseView inTransfer = ShowSoldierBase(S(), Soldier(0));
    // In transfer, the view shows the destination's item 2, with the transfer box ticked and
    // usable.
    EXPECT_TRUE(inTransfer.transferChecked && inTransfer.transferEnabled);
    EXPECT_EQ(inTransfer.item, 2);
    const SoldierBaseView atBase = ShowSoldierBase(S(), Soldier(1));
    EXPECT_FALSE(atBase.transferChecked);
    EXPECT_EQ(atBase.item, 0);
    const SoldierBaseView unknown = ShowSoldierBase(S(), Soldier(2));
    // An unknown base disables both controls but still shows the transfer box ticked.
    EXPECT_FALSE(unknown.baseEnabled || unknown.transferEnabled);
    EXPECT_TRUE(unknown.transferChecked);
}

TEST_F(SoldierEdit, RestoreEndsATransferMadeSince) {
    Load(1);
    AcceptSoldier(S(), Soldier(0), Form(0, 2, true));
    // A soldier edited since loading can be restored.
    ASSERT_TRUE(CanRestoreSoldier(S(), Soldier(0)));
    TTransTeil* made = TransferOf(0);
    // Restoring returns him to his loaded slot 1 and stops the record the edit made. The pointer
    // to that record stays valid.
    RestoreSoldier(S(), Soldier(0));
    EXPECT_EQ(Soldier(0).base, 1);
    EXPECT_EQ(made->hours, 0);
}

TEST_F(SoldierEdit, AFallenSoldierBroughtBackGetsABase) {
    struct Case {
        const char* what;
        std::function<void(SoldierEdit&)> bringBack;
        int wantBase;
        std::vector<std::string> wantMessages;
    };
    // Each case revives the dead soldier 1 in a different way. In every case the rank must leave
    // kSoldierDead, a base must be given, and the link check must report nothing.
    const std::vector<Case> cases{
        {"the base box's choice",
         [](SoldierEdit& t) {
             SoldierForm form = t.Form(1, 0, false);
             form.baseEditable = false;  // "Im Transfer" is greyed out for the fallen
             form.rankItem = 1;
             // With the base box greyed out, homeItem chooses the base: item 2 is slot 5.
             form.homeItem = 2;
             AcceptSoldier(t.S(), t.Soldier(1), form);
         },
         5,
         {}},
        {"no choice: the first base, and a message says so",
         [](SoldierEdit& t) {
             // SoldierFormOf gives no base choice. So the first base, slot 1, is taken, and a
             // message carrying kResSoldierBroughtBack reports it.
             SoldierForm form = SoldierFormOf(t.Soldier(1));
             form.rankItem = 1;
             AcceptSoldier(t.S(), t.Soldier(1), form);
         },
         1,
         {"!ResNr. " + std::to_string(kResSoldierBroughtBack)}},
        {"copied over from the living",
         [](SoldierEdit& t) { CopySoldier(t.S(), t.Soldier(0), 1, SoldierCopy::Everything); },
         1,
         {"!ResNr. " + std::to_string(kResSoldierBroughtBack), "A25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two soldiers are loaded with the last one fallen, so soldier 1 starts dead and reads as
        // in transfer.
        Load(2, 0, 1);
        ASSERT_EQ(Soldier(1).base, kSoldierInTransfer);
        c.bringBack(*this);
        EXPECT_NE(Soldier(1).rank, kSoldierDead);
        EXPECT_EQ(Soldier(1).base, c.wantBase);
        EXPECT_EQ(f->TakeMessages(), c.wantMessages);
        EXPECT_TRUE(CheckLinks(S().CurrentData).empty());
    }
}

// A record that reads as empty ends the soldier list: an edit that would leave the soldier so is
// refused whole, whichever control makes it, and one that keeps him counted goes through.
TEST_F(SoldierEdit, AnEditThatWouldEndTheSoldierListIsRefused) {
    struct Case {
        const char* what;
        std::string name;
        int rankItem;  // 0: dead
        bool refused;
    } cases[] = {
        {"a name starting with a space", " S1", 2, true},
        {"a name starting with a DOS umlaut", "\xC9mile", 2, true},
        {"nameless and dead, without health", "", 0, true},
        {"nameless and alive", "", 2, false},
        {"named and dead", "Bert", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(3);
        // Health is 0 both here and in the form, so a nameless dead soldier keeps nothing that
        // counts.
        Soldier(1).stats[1] = 0;
        const std::string before = Soldier(1).name;
        SoldierForm form = Form(1, 1, false);
        form.name = c.name;
        form.rankItem = c.rankItem;
        form.values[1] = "0";
        AcceptSoldier(S(), Soldier(1), form);
        // A refusal leaves exactly one message, keeps the old name and leaves Modified false. An
        // accepted edit leaves no message.
        EXPECT_EQ(f->TakeMessages().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(Soldier(1).name, c.refused ? before : c.name);
        EXPECT_EQ(S().Modified, !c.refused);
    }

    // "[ - ]" on a nameless soldier without health.
    Load(3);
    // With no name and no health, marking him dead would leave a record that reads as empty.
    Soldier(2).name.clear();
    Soldier(2).stats[1] = 0;
    EXPECT_FALSE(MarkSoldierDead(S(), Soldier(2)));
    EXPECT_EQ(f->TakeMessages().size(), 1u);
    EXPECT_NE(Soldier(2).rank, kSoldierDead);
    // Soldier 1 still has the name "S1", so marking him dead goes through.
    EXPECT_TRUE(MarkSoldierDead(S(), Soldier(1)));
}

// In a slot without any base a soldier on his way who dies stays on his way, as the file keeps
// him: a save and a reload give the same soldier.
TEST_F(SoldierEdit, ASoldierDyingOnHisWayWithoutAnyBaseReloadsAsSaved) {
    // The slot has no bases, so the file base -1 reads as in transfer with no base to fall back
    // on.
    f = std::make_unique<SessionFixture>(0);
    SlotDescription slot;
    SoldierDescription s;
    s.name = "Unterwegs";
    s.base = -1;
    s.rank = 1;
    slot.soldiers.push_back(s);
    f->AddSlot(slot);
    S().OpenSaveSlot(1);
    f->TakeMessages();
    ASSERT_EQ(Soldier(0).base, kSoldierInTransfer);
    // Dying does not move him to a base, so the reloaded record must match the copy taken here.
    ASSERT_TRUE(MarkSoldierDead(S(), Soldier(0)));
    const TSoldatTeil saved = Soldier(0);
    ASSERT_TRUE(S().SaveAllFiles());
    S().LoadAllFiles();
    EXPECT_EQ(Soldier(0).base, saved.base);
    EXPECT_EQ(Soldier(0).rank, kSoldierDead);
}

TEST_F(SoldierEdit, AddAppendsAtTheFirstBaseOrTakesOverTheFirstDead) {
    // Every draw is 0. A non-random add leaves the values at 0 anyway.
    auto random = Sequence({0});
    Load(37);
    TSoldatTeil* added = AddSoldier(S(), false, random);
    ASSERT_NE(added, nullptr);
    // The new soldier is appended as record 37, after records 0..36.
    EXPECT_EQ(added->number, 37);
    EXPECT_EQ(added->name, "Soldat 038");
    EXPECT_EQ(added->base, 1) << "the first slot with a base, not slot 0";
    EXPECT_EQ(std::vector<int>({added->rank, added->craft, added->armour, added->stats[0]}),
              std::vector<int>({0, -1, 0, 0}));
    EXPECT_FALSE(CanRestoreSoldier(S(), *added));
    EXPECT_EQ(S().OriginalData.Soldiers.Count(), 37) << "the files do not hold it yet";

    // 250 soldiers fill the list, so adding must reuse dead records, lowest number first.
    Load(250);
    Soldier(16).rank = kSoldierDead;
    Soldier(40).rank = kSoldierDead;
    added = AddSoldier(S(), false, random);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->number, 16);
    EXPECT_EQ(added->name, "Soldat 017");
    // A reused record changes only in the current data; the original still holds "S16".
    EXPECT_EQ(S().OriginalData.Soldiers.Find(16)->name, "S16");
    added = AddSoldier(S(), false, random);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->number, 40);
    // With no dead record left, the add fails and shows a single dialog.
    EXPECT_EQ(AddSoldier(S(), false, random), nullptr);
    ASSERT_EQ(f->dialogs.shown.size(), 1u);
    EXPECT_EQ(f->dialogs.shown[0].text, "A29");
    EXPECT_EQ(f->dialogs.shown[0].title, "F22 250 F9 %s");

    Load(2);
    // No base has a location, so the add refuses with one message and the count stays at 2.
    S().CurrentData.BaseLoc.fill(kNoLocation);
    EXPECT_EQ(AddSoldier(S(), false, random), nullptr);
    EXPECT_EQ(f->TakeMessages(), std::vector<std::string>({"A45"}));
    EXPECT_EQ(S().CurrentData.Soldiers.Count(), 2);
}

// An added soldier is written whole, even where the record behind the list held something.
TEST_F(SoldierEdit, AnAddedSoldierReachesTheFile) {
    auto random = Sequence({0});
    Load(2);
    AddSoldier(S(), false, random);
    ASSERT_TRUE(S().SaveAllFiles());
    S().LoadAllFiles();
    ASSERT_EQ(S().CurrentData.Soldiers.Count(), 3);
    EXPECT_EQ(Soldier(2).name, "Soldat 003");
    EXPECT_EQ(Soldier(2).base, 1);
    // The new record is read back from the file as a soldier, with the name, base and zero bravery
    // the add gave it.
    EXPECT_EQ(Soldier(2).stats[9], 0);
}

TEST_F(SoldierEdit, RandomRecruitsStayWithinTheRecruitsRanges) {
    Load(2);
    // These are the inclusive recruit limits for entries 0..9. Entry 8 is always 0 and bravery
    // lies in 20..60.
    const std::vector<int> low{50, 25, 40, 30, 20, 40, 50, 5, 0, 20};
    const std::vector<int> high{60, 40, 70, 60, 40, 70, 80, 100, 0, 60};
    for (std::uint32_t seed : {0u, 1u, 7u, 30u, 95u, 12345u}) {
        // Three draws derived from each seed, repeated, reach different positions in every range.
        auto random = Sequence({seed, seed * 7 + 3, seed + 11});
        TSoldatTeil* added = AddSoldier(S(), true, random);
        ASSERT_NE(added, nullptr);
        for (int k = 0; k < 10; ++k) {
            EXPECT_GE(added->stats[k], low[k]) << k;
            EXPECT_LE(added->stats[k], high[k]) << k;
        }
        // Drawn bravery lies on tens, and a recruit's improvements stay 0.
        EXPECT_EQ(added->stats[9] % 10, 0);
        for (int k = 10; k < 20; ++k) EXPECT_EQ(added->stats[k], 0);
        EXPECT_LE(added->gender, 1);
        EXPECT_LE(added->look, 3);
    }
    EXPECT_EQ(Soldier(0).stats[0], 50) << "the others keep their values";
}

TEST_F(SoldierEdit, RandomRangesFromTheEdits) {
    struct Case {
        int entry;
        std::string from, to;
        int wantFrom, wantTo, minimum, width;
    };
    const std::vector<Case> cases{
        {0, "200", "100", 100, 100, 100, 1}, {0, "-4", "x", 0, 60, 0, 61},
        {9, "15", "48", 10, 40, 10, 40},     {9, "y", "z", 20, 60, 20, 50},
        {19, "0", "25", 0, 20, 0, 30},
    };
    // Each case starts from the recruit bound for its entry, and ReadRandomRange rewrites that
    // bound. For entry 0 the width is to - from + 1, so 0..60 gives 61. For bravery entries the
    // values round down to tens and the width is to - from + 10, so 15..48 reads as 10..40 with
    // width 40. Text that is not a number keeps the recruit limit, so "y".."z" gives 20..60. A
    // from above its to ends as 100..100.
    const RandomBounds recruits = RecruitBounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        RandomBound bound = recruits[c.entry];
        const RandomRange range = ReadRandomRange(c.entry, c.from, c.to, bound);
        EXPECT_EQ(range.from, c.wantFrom);
        EXPECT_EQ(range.to, c.wantTo);
        EXPECT_EQ(bound.minimum, c.minimum);
        EXPECT_EQ(bound.width, c.width);
    }
}

TEST_F(SoldierEdit, RandomFillKeepsTheLimits) {
    Load(2);
    RandomBounds bounds = RecruitBounds();
    RandomFill fill;
    fill.enabled.fill(false);
    auto random = Sequence({0, 5, 9});

    // Time units 250 drawn, improvement 10..20: the sum stays at 255.
    bounds[0] = {250, 1};
    bounds[10] = {10, 11};
    fill.enabled[0] = fill.enabled[10] = true;
    FillRandomValues(S(), Soldier(0), bounds, fill, random);
    EXPECT_EQ(Soldier(0).stats[0], 250);
    EXPECT_EQ(Soldier(0).stats[10], 5);

    // Bravery from 150 to 200: 110 at most, its improvement at most 140; 300..400 is 255.
    bounds[9] = {150, 60};
    bounds[19] = {150, 60};
    bounds[1] = {300, 101};
    fill.enabled[9] = fill.enabled[19] = fill.enabled[1] = true;
    // allSoldiers applies the ticked entries to both loaded soldiers, not only the one passed in.
    fill.allSoldiers = true;
    FillRandomValues(S(), Soldier(0), bounds, fill, random);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Soldier(i).stats[9], 110);
        EXPECT_LE(Soldier(i).stats[19], 140);
        EXPECT_EQ(Soldier(i).stats[1], 255);
    }
    EXPECT_EQ(Soldier(1).stats[2], 40) << "entries not ticked keep their values";
}

TEST_F(SoldierEdit, CopyValuesOrEverythingButBaseAndTransfer) {
    Load(3);
    Soldier(0).stats[5] = 99;
    Soldier(0).name = "Quelle";
    Soldier(0).kills = 12;
    Soldier(0).base = 5;
    Soldier(0).craft = 8;
    // Values copies the stats but keeps the target's name.
    ASSERT_TRUE(CopySoldier(S(), Soldier(0), 1, SoldierCopy::Values));
    EXPECT_EQ(Soldier(1).stats[5], 99);
    EXPECT_EQ(Soldier(1).name, "S1");
    // The save holds no craft at location 8: the target takes the base, but boards nothing.
    ASSERT_TRUE(CopySoldier(S(), Soldier(0), 1, SoldierCopy::Everything));
    EXPECT_EQ(std::vector<int>({Soldier(1).kills, Soldier(1).base, Soldier(1).craft}),
              std::vector<int>({12, 5, -1}));
    EXPECT_EQ(Soldier(1).name, "Quelle");
    // Each successful copy leaves one message.
    EXPECT_EQ(f->TakeMessages(), std::vector<std::string>({"A25", "A25"}));

    // From a soldier on its way: the target stays where it is, with no craft of another base.
    AcceptSoldier(S(), Soldier(0), Form(0, 1, true));
    // Copying from a soldier in transfer leaves the target at its own base, outside any transfer
    // and without a craft.
    ASSERT_TRUE(CopySoldier(S(), Soldier(0), 2, SoldierCopy::Everything));
    EXPECT_EQ(Soldier(2).base, 1);
    EXPECT_EQ(Soldier(2).transfer, kNoTransfer);
    EXPECT_EQ(Soldier(2).craft, -1);

    // Record 7 does not exist among three soldiers, so the copy fails with a different message.
    EXPECT_FALSE(CopySoldier(S(), Soldier(0), 7, SoldierCopy::Values));
    EXPECT_EQ(f->TakeMessages(), std::vector<std::string>({"A25", "A26"}));
}

}  // namespace
}  // namespace vorlan
