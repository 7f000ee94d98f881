// Undo and redo: each step puts both data sets back exactly, lists and links together; the
// history is bounded and starts afresh after a load, a save and "&Zurück"; the unsaved mark
// follows the data.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "bases/base_edit.h"
#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "research/research_edit.h"
#include "research/ufopaedia.h"
#include "session/edit_history.h"
#include "session/step_names.h"
#include "session/step_place.h"
#include "session_fixture.h"
#include "soldiers/soldier_edit.h"
#include "temp_dir.h"
#include "transfers/transfer_edit.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

struct BothSets {
    DataSetCopy current;
    DataSetCopy original;
    bool operator==(const BothSets&) const = default;
};

BothSets Copies(const Session& session) {
    return {TakeCopy(session.CurrentData), TakeCopy(session.OriginalData)};
}

// Two bases, soldiers, a craft, an alien and a transfer: something for every tab to change.
struct HistorySlot {
    HistorySlot() {
        SlotDescription slot;
        slot.bases = {{0, 4, {}}, {1, 5, {}}};
        slot.bases[0].base.name = "Alpha";
        slot.bases[1].base.name = "Beta";
        for (int i = 0; i < 3; ++i) {
            testing::SoldierDescription soldier;
            soldier.name = "Rekrut " + std::to_string(i);
            soldier.base = 4;
            slot.soldiers.push_back(soldier);
        }
        testing::CraftLocation craft;
        craft.location = 9;
        craft.homeBase = 4;
        slot.crafts = {craft};
        slot.aliens = {{4, 2, 4}};
        slot.transfers = {{255, 4, 24, kTransferItem, 44, 7}};
        f.AddSlot(slot);
        f.AddSlot(slot, 2);
        f.session.OpenSaveSlot(1);
        f.TakeMessages();
    }
    Session& s() { return f.session; }
    SessionFixture f;
};

TEST(EditHistory, UndoAndRedoOverEditsOfEveryTabGiveBackEachEarlierDataSet) {
    HistorySlot slot;
    Session& s = slot.s();
    std::vector<BothSets> states = {Copies(s)};
    const auto step = [&](int name, auto&& edit) {
        edit();
        s.RecordStep(name);
        states.push_back(Copies(s));
    };
    step(kResStepMoney, [&] { VOk(s, "123000"); });
    // Into transfer: a transfer made on both data sets, the soldier tied to it by id.
    step(kResStepSoldierTaken, [&] {
        TSoldatTeil& soldier = *s.CurrentData.Soldiers.Find(1);
        SoldierForm form = SoldierFormOf(soldier);
        form.baseEditable = true;
        form.inTransfer = true;
        form.baseItem = 1;
        AcceptSoldier(s, soldier, form);
    });
    // A craft appended to both data sets, OriginalData's marked as a stand-in.
    step(kResStepCraftAdded, [&] { ASSERT_NE(AddCraft(s), nullptr); });
    step(kResStepAlienRemoved, [&] { RemoveAlien(s, 0); });
    step(kResStepTransferRemoved, [&] { RemoveTransfer(s, 0); });
    step(kResStepResearchAll, [&] { ResearchAll(s); });
    step(kResStepBaseName, [&] { RenameBase(s, 1, "Omega"); });
    step(kResStepBaseLayout, [&] { ASSERT_TRUE(PlaceFacilityAt(s, 0, 14, 3, "5")); });
    step(kResStepFunding, [&] {
        FundingInput rows;
        for (int c = 0; c < kCountries; ++c) {
            rows[static_cast<std::size_t>(c)] = {FundingText(s.CurrentData, c, 0),
                                                 PactItem(s.CurrentData.Pact[c])};
        }
        rows[3].text = "77000";
        GOk(s, 0, rows);
    });
    step(kResStepUfopaedia, [&] { UnlockWholeUfopaedia(s); });
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << i;
    EXPECT_EQ(s.History().UndoName(), kResStepUfopaedia);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(s.Undo());
        EXPECT_EQ(Copies(s), states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(s.Undo());
    EXPECT_FALSE(s.Modified);
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(s.Redo());
        EXPECT_EQ(Copies(s), states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(s.Redo());
    EXPECT_TRUE(s.Modified);

    // The soldier's transfer is found again by its id after going back and forth.
    while (s.History().UndoName() != kResStepCraftAdded) ASSERT_TRUE(s.Undo());
    ASSERT_TRUE(s.Undo());
    const TSoldatTeil& moved = *s.CurrentData.Soldiers.Find(1);
    ASSERT_NE(FindTransfer(s.CurrentData.Transfers, moved.transfer), nullptr);
    EXPECT_EQ(s.CurrentData.Transfers.Count(), s.OriginalData.Transfers.Count());
}

TEST(EditHistory, ANewStepDropsTheRedoBranchAndAStepThatChangesNothingIsNone) {
    HistorySlot slot;
    Session& s = slot.s();
    VOk(s, "1000");
    s.RecordStep(kResStepMoney);
    VOk(s, "2000");
    s.RecordStep(kResStepMoney);
    s.Undo();
    EXPECT_TRUE(s.CanRedo());
    s.RecordStep(kResStepSaveName);  // nothing changed: no step, the redo stays
    EXPECT_TRUE(s.CanRedo());
    OpenUfopaediaCategory(s, 3);  // where the user looks is no data either
    s.RecordStep(kResStepUfopaedia);
    EXPECT_TRUE(s.CanRedo());
    NOk(s, "Neu");
    s.RecordStep(kResStepSaveName);
    EXPECT_FALSE(s.CanRedo());
    EXPECT_EQ(s.History().UndoSteps(), 2);
    EXPECT_EQ(s.History().UndoName(), kResStepSaveName);
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
    TSpielDaten current;
    TSpielDaten original;
    EditHistory history(3);
    history.Reset(current, original);
    for (int money = 1; money <= 5; ++money) {
        current.Money = money;
        ASSERT_TRUE(history.Record(money, current, original, false));
    }
    EXPECT_EQ(history.UndoSteps(), 3);
    while (history.Undo(current, original)) {
    }
    EXPECT_EQ(current.Money, 2);
    EXPECT_EQ(history.RedoName(), 3);
}

// What a panel does while it holds the lock is one step; a panel that ends where it began
// leaves none.
TEST(EditHistory, StepsWhileLockedJoinTheFirst) {
    HistorySlot slot;
    Session& s = slot.s();
    s.SetEditingLocked(true);
    EXPECT_FALSE(s.Undo());
    ASSERT_NE(AddTransfer(s), nullptr);
    s.RecordStep(kResStepTransferAdded);
    s.CurrentData.Transfers.Last()->quantity = 9;
    s.RecordStep(kResStepTransferChanged);
    s.SetEditingLocked(false);
    EXPECT_EQ(s.History().UndoSteps(), 1);
    EXPECT_EQ(s.History().UndoName(), kResStepTransferAdded);

    // A step taken away again leaves nothing to join: what follows under the same lock is a step
    // of its own, not part of the one before the panel.
    s.SetEditingLocked(true);
    VOk(s, "5000");
    s.RecordStep(kResStepMoney);
    VOk(s, std::to_string(s.OriginalData.Money));
    s.RecordStep(kResStepMoney);
    EXPECT_EQ(s.History().UndoSteps(), 1);
    NOk(s, "Neu");
    s.RecordStep(kResStepSaveName);
    s.SetEditingLocked(false);
    EXPECT_EQ(s.History().UndoSteps(), 2);
    EXPECT_EQ(s.History().UndoName(), kResStepSaveName);
    s.Undo();
    EXPECT_EQ(s.CurrentData.Transfers.Count(), 2);
    s.Undo();
    EXPECT_EQ(s.CurrentData.Transfers.Count(), 1);
    EXPECT_FALSE(s.Modified);
}

TEST(EditHistory, UndoTakesBackAnEditNoStepWasRecordedForAlone) {
    HistorySlot slot;
    Session& s = slot.s();
    VOk(s, "7000");
    s.RecordStep(kResStepMoney);
    s.CurrentData.Year = 2001;  // no handler recorded this
    ASSERT_TRUE(s.Undo());
    EXPECT_EQ(s.CurrentData.Money, 7000);
    EXPECT_NE(s.CurrentData.Year, 2001);
    EXPECT_EQ(s.History().RedoName(), kResStepOther);
}

TEST(EditHistory, StartsAfreshAfterSaveLoadAndLeavingTheSlot) {
    HistorySlot slot;
    Session& s = slot.s();
    const auto edit = [&s] {
        VOk(s, std::to_string(s.CurrentData.Money + 1000));
        s.RecordStep(kResStepMoney);
        ASSERT_TRUE(s.CanUndo());
    };
    edit();
    const std::int32_t saved = s.CurrentData.Money;
    s.SaveClick();
    EXPECT_FALSE(s.CanUndo());
    EXPECT_FALSE(s.Undo());
    EXPECT_EQ(s.CurrentData.Money, saved);

    // The save backed the slot up; bringing that back is a load.
    edit();
    const std::vector<BackupEntry> backups = s.Backups().List();
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_TRUE(s.RestoreBackup(backups.front().name));
    EXPECT_FALSE(s.CanUndo());

    edit();
    slot.f.dialogs.answers.push_back(Dialogs::Answer::No);
    ASSERT_TRUE(s.CloseSlot());
    EXPECT_FALSE(s.CanUndo());
    ASSERT_TRUE(s.OpenSaveSlot(1));
    edit();
    slot.f.dialogs.answers.push_back(Dialogs::Answer::No);
    ASSERT_TRUE(s.OpenSaveSlot(2));
    EXPECT_FALSE(s.CanUndo());
}

// A save that wrote some files before another failed cannot be taken back either: the craft it
// could not place would otherwise come back beside the money already written.
TEST(EditHistory, StaysAfterASaveWhoseWriterRefusedWroteNothing) {
    HistorySlot slot;
    Session& s = slot.s();
    VOk(s, "9000");
    s.RecordStep(kResStepMoney);
    ASSERT_NE(AddCraft(s), nullptr);
    s.RecordStep(kResStepCraftAdded);
    // Since the load the game took every CRAFT.DAT record that was free.
    const auto craftPath = slot.f.SlotFolder() / "CRAFT.DAT";
    std::string craftFile = testing::ReadWholeFile(craftPath);
    for (std::size_t r = 0; r < 50; ++r) {
        if (craftFile[r * 104] == '\xFF') craftFile[r * 104] = 9;
    }
    std::ofstream(craftPath, std::ios::binary | std::ios::trunc) << craftFile;
    // The save sees the game's change and asks; told to save anyway, it finds no record for the
    // craft, and a save is all or nothing: the money is not written either.
    slot.f.dialogs.asks = {1};
    const std::string liglob = testing::ReadWholeFile(slot.f.SlotFolder() / "LIGLOB.DAT");

    EXPECT_FALSE(s.SaveAllFiles());
    EXPECT_EQ(testing::ReadWholeFile(slot.f.SlotFolder() / "LIGLOB.DAT"), liglob);
    EXPECT_TRUE(s.CanUndo());
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(s.CurrentData.Money, 9000);
}

// Modified says whether the edits would write anything, whichever way they were taken back.
TEST(EditHistory, ModifiedFollowsTheData) {
    HistorySlot slot;
    Session& s = slot.s();
    const std::string loaded = std::to_string(s.OriginalData.Money);
    VOk(s, "4000");
    s.RecordStep(kResStepMoney);
    EXPECT_TRUE(s.Modified);
    VOk(s, loaded);
    s.RecordStep(kResStepMoney);
    EXPECT_FALSE(s.Modified);

    // A craft added and removed again leaves nothing to write, though both lists grew.
    ASSERT_NE(AddCraft(s), nullptr);
    s.RecordStep(kResStepCraftAdded);
    EXPECT_TRUE(s.Modified);
    RemoveCraft(s, s.CurrentData.Crafts.Count() - 1);
    s.RecordStep(kResStepCraftRemoved);
    EXPECT_FALSE(s.Modified);
    s.Undo();
    EXPECT_TRUE(s.Modified);
}

// A list put back is the list taken: hidden tabs' empty base lists stay empty, soldiers keep
// their record numbers, transfers their ids, and no box is shown.
TEST(DataSetCopy, PutsBackEveryListExactly) {
    TSpielDaten data;
    data.Soldiers.Append("A")->number = 4;
    data.Transfers.Append()->quantity = 3;
    data.Aliens.SetCapacity(300);
    const DataSetCopy copy = TakeCopy(data);
    TSpielDaten target;
    target.Bases.Append("x");
    PutBack(copy, target);
    EXPECT_EQ(target.Bases.Count(), 0);
    EXPECT_EQ(target.Soldiers.Find(0)->number, 4);
    EXPECT_EQ(target.Transfers.Find(0)->id, data.Transfers.Find(0)->id);
    EXPECT_EQ(target.Aliens.Capacity(), 300);
    EXPECT_EQ(TakeCopy(target), copy);
}

// An undo shows where its step was made: the tab that makes such steps and the record it changed.
TEST(StepPlace, TheTabAndRecordOfAStep) {
    SessionFixture f;
    SlotDescription slot;
    slot.soldiers.resize(4);
    for (std::size_t i = 0; i < slot.soldiers.size(); ++i)
        slot.soldiers[i].name = "S" + std::to_string(i);
    f.AddSlot(slot);
    ASSERT_TRUE(f.session.OpenSaveSlot(1));
    TSpielDaten& data = f.session.CurrentData;
    const DataSetCopy loaded = TakeCopy(data);

    data.Soldiers.Find(2)->name = "Neu";
    const DataSetCopy renamed = TakeCopy(data);
    data.Soldiers.Remove(3);
    const DataSetCopy removed = TakeCopy(data);
    data.Researched[7] = !data.Researched[7];
    const DataSetCopy researched = TakeCopy(data);
    data.Money += 1;
    const DataSetCopy paid = TakeCopy(data);

    const struct {
        const char* what;
        int name;
        const DataSetCopy& before;
        const DataSetCopy& after;
        int tab, record;
    } cases[] = {
        {"a soldier changed", kResStepSoldierTaken, loaded, renamed, kTabSoldier, 2},
        {"and back", kResStepSoldierTaken, renamed, loaded, kTabSoldier, 2},
        {"a soldier removed", kResStepSoldierRemoved, renamed, removed, kTabSoldier, 3},
        {"a topic researched", kResStepResearch, removed, researched, kTabResearch, 7},
        {"cash, no record", kResStepMoney, researched, paid, kTabMisc, -1},
        {"a step of no tab", kResStepOther, researched, paid, -1, -1},
    };
    for (const auto& c : cases) {
        const StepPlace place = PlaceOfStep(c.name, c.before, c.after);
        EXPECT_EQ(place.tab, c.tab) << c.what;
        EXPECT_EQ(place.record, c.record) << c.what;
    }
}

}  // namespace
}  // namespace vorlan
