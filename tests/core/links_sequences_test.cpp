// Short sequences of tab operations that used to leave the files contradicting each other. After
// each, no tie that held at the load may be broken.

#include <gtest/gtest.h>

#include <filesystem>

#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "links/link_table.h"
#include "session/link_guard.h"
#include "session_fixture.h"
#include "soldiers/soldier_edit.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_file.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

// The tied records of the slot builder's linked slot, for UFO.
struct Linked : ::testing::Test {
    // Builds the slot from LinkedSlot(0) and opens it as slot 1. TRANSFER.DAT is removed before
    // OpenSaveSlot, so the slot loads without a transfer file when transferFile is false. The
    // load's messages are taken at the end, so each test's message checks see only what its own
    // steps produce.
    explicit Linked(bool transferFile = true) : f(0) {
        const SlotDescription slot = testing::LinkedSlot(0);
        const auto folder = f.AddSlot(slot);
        if (!transferFile) std::filesystem::remove(folder / "TRANSFER.DAT");
        f.session.OpenSaveSlot(1);
        f.TakeMessages();
    }
    // Runs after every test body, so each test here also fails if its edits broke a tie that held
    // at the load. Each failure carries the text BrokenLinkText makes for the broken tie.
    void TearDown() override {
        for (const BrokenLink& link : LinksBrokenByEdits(f.session))
            ADD_FAILURE() << BrokenLinkText(f.tables.Res, f.session.CurrentData, link);
    }
    Session& S() { return f.session; }
    TSoldatTeil& Soldier(int i) { return *S().CurrentData.Soldiers.Find(i); }
    // Starts from the soldier's current values and then sets only the base choice and the transfer
    // flag, with the base field forced editable. AcceptSoldier then takes the move as if it were
    // typed into the soldier tab.
    SoldierForm Form(int i, int baseItem, bool inTransfer) {
        SoldierForm form = SoldierFormOf(Soldier(i));
        form.baseEditable = true;
        form.baseItem = baseItem;
        form.inTransfer = inTransfer;
        return form;
    }
    SessionFixture f;
};

TEST_F(Linked, TheLoadedSlotBreaksNoTie) {
    EXPECT_TRUE(S().LinksAtLoad.empty());
}

// Soldier 1 is in transfer and soldier 0 is aboard a craft. Marking either dead must end that tie:
// the transfer is left off at base 1, and the craft is left off with -1.
TEST_F(Linked, ADeadSoldierLeavesHisTransferAndHisCraft) {
    MarkSoldierDead(S(), Soldier(1));
    MarkSoldierDead(S(), Soldier(0));
    EXPECT_EQ(Soldier(1).base, 1) << "he stays where the transfer was taking him";
    EXPECT_EQ(Soldier(0).craft, -1);
}

// Soldier 1 is the one in transfer. Copying everything from dead soldier 0 makes him dead too, so
// his base must no longer read kSoldierInTransfer, or TearDown reports the tie.
TEST_F(Linked, CopyingEverythingFromTheDeadEndsTheTargetsTransfer) {
    MarkSoldierDead(S(), Soldier(0));
    CopySoldier(S(), Soldier(0), 1, SoldierCopy::Everything);
    EXPECT_EQ(Soldier(1).rank, kSoldierDead);
    EXPECT_NE(Soldier(1).base, kSoldierInTransfer);
}

TEST_F(Linked, ASoldierMovedToAnotherBaseLeavesTheCraftOfTheOldOne) {
    AcceptSoldier(S(), Soldier(0), Form(0, 1, false));
    EXPECT_EQ(Soldier(0).base, 1);
    EXPECT_EQ(Soldier(0).craft, -1);
}

TEST_F(Linked, ACraftThatLeavesItsBaseLeavesItsCrew) {
    // Runs the move once directly and once by transfer. Each round puts soldier 0 aboard again
    // with craft value 5 and restores craft 0, so the second round starts from the same state as
    // the first.
    for (bool byTransfer : {false, true}) {
        SCOPED_TRACE(byTransfer);
        Soldier(0).craft = 5;
        RestoreCraft(S(), 0);
        CraftChangeInput input = CraftChangeInputOf(S(), 0);
        input.baseItem = 1;
        input.inTransfer = byTransfer;
        ASSERT_TRUE(AcceptCraftChange(S(), 0, input));
        EXPECT_EQ(Soldier(0).craft, -1);
    }
}

// Each half removes craft 0 first. Restoring the craft must not board a soldier who went into
// transfer since, and restoring the soldier must not board the removed craft.
TEST_F(Linked, RestoresBoardOnlyCraftThatAreThereAndSoldiersWhoAre) {
    // A removed craft's restore leaves off a soldier who went into transfer since.
    RemoveCraft(S(), 0);
    AcceptSoldier(S(), Soldier(0), Form(0, 1, true));
    RestoreCraft(S(), 0);
    EXPECT_EQ(Soldier(0).craft, -1);
    // A soldier's restore does not board a craft removed since.
    RemoveCraft(S(), 0);
    RestoreSoldier(S(), Soldier(0));
    EXPECT_EQ(Soldier(0).craft, -1);
}

// Moving soldier 1 directly ends his transfer, and removing craft 1 ends the craft's.
// AllTransfersInOneHour must leave those ended transfers at 0 hours. Live alien transfers are left
// out of the check.
TEST_F(Linked, OneHourForAllRevivesNoTransferWhoseLoadArrivedOrWentAway) {
    AcceptSoldier(S(), Soldier(1), Form(1, 0, false));  // moved directly: his transfer ends
    RemoveCraft(S(), 1);                                // the craft in transfer goes
    AllTransfersInOneHour(S());
    for (const auto& transfer : S().CurrentData.Transfers.Records()) {
        if (transfer->kind != kTransferLiveAlien) {
            EXPECT_EQ(transfer->hours, 0) << transfer->number;
        }
    }
}

TEST_F(Linked, TransfersRemovedFromTheListMakeRoomForNewOnes) {
    // Fills the transfer list until AddTransfer refuses. The refusal's messages are then drained,
    // and the last transfer is removed, which leaves exactly one free record. Moving soldier 0
    // into transfer must reuse it without a message.
    while (AddTransfer(S()) != nullptr) {
    }
    f.TakeMessages();
    ASSERT_EQ(S().CurrentData.Transfers.Count(), kTransferRecords);
    RemoveTransfer(S(), S().CurrentData.Transfers.Count() - 1);
    EXPECT_TRUE(AcceptSoldier(S(), Soldier(0), Form(0, 1, true)));
    EXPECT_EQ(Soldier(0).base, kSoldierInTransfer);
    EXPECT_TRUE(f.TakeMessages().empty());
}

TEST_F(Linked, RestoringARemovedAlienInTransitRestoresItsTransfer) {
    // With every other record taken, "Erschaffen" can only reuse the removed alien's record.
    while (S().CurrentData.Aliens.Count() < S().CurrentData.Aliens.Capacity()) {
        ASSERT_NE(CreateAlien(S()), nullptr);
    }
    RemoveAlien(S(), 1);
    TAlienTeil* created = CreateAlien(S());
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(created->record, 1);
    RestoreAlien(S(), created->number);
    EXPECT_EQ(created->location, kAlienInTransit);
    EXPECT_EQ(S().CurrentData.Transfers.Find(2)->hours, 5);
}

TEST(WithoutBase, NoTransferOrAlienIsAddedWithNowhereToGo) {
    // A slot with no base gives a transfer or an alien nowhere to go. Both adds are refused with
    // one message each and leave no tie broken.
    SessionFixture f(0);
    f.AddSlot(SlotDescription{});
    f.session.OpenSaveSlot(1);
    f.TakeMessages();
    EXPECT_EQ(AddTransfer(f.session), nullptr);
    EXPECT_EQ(CreateAlien(f.session), nullptr);
    EXPECT_EQ(f.TakeMessages().size(), 2U);
    EXPECT_TRUE(LinksBrokenByEdits(f.session).empty());
}

// Found by the fuzzer: hours given to a transfer the file holds at 0 hours make it run again,
// towards a destination that names no base.
TEST(AtZeroHours, ATransferRunsAgainOnlyTowardsAnExistingBase) {
    SessionFixture f(0);
    SlotDescription slot;
    slot.bases = {{0, 3, {}}};
    slot.transfers = {{255, 9, 0, kTransferItem, 1, 5}};
    f.AddSlot(slot);
    f.session.OpenSaveSlot(1);
    f.TakeMessages();
    // The first change gives hours with no destination chosen. It is refused with one message, the
    // hours stay at 0 and the session is not marked modified.
    TransferChange change;
    change.quantity = "5";
    change.hours = "12";
    EXPECT_FALSE(ChangeTransfer(f.session, 0, change));
    EXPECT_EQ(f.TakeMessages().size(), 1U);
    EXPECT_EQ(f.session.CurrentData.Transfers.Find(0)->hours, 0);
    EXPECT_FALSE(f.session.Modified);
    // Item 0 is the slot's only base. With it chosen as destination, the same change is accepted
    // and the transfer runs again with 12 hours.
    change.destinationItem = 0;
    EXPECT_TRUE(ChangeTransfer(f.session, 0, change));
    EXPECT_EQ(f.session.CurrentData.Transfers.Find(0)->hours, 12);
    EXPECT_TRUE(LinksBrokenByEdits(f.session).empty());
}

struct WithoutTransferFile : Linked {
    WithoutTransferFile() : Linked(false) {}
};

// Without a transfer file, neither the soldier tab nor the craft tab offers transfer. A request
// for transfer is not carried out: the soldier never reads kSoldierInTransfer, and the craft keeps
// a home base.
TEST_F(WithoutTransferFile, NothingGoesIntoTransfer) {
    EXPECT_FALSE(ShowSoldierBase(S(), Soldier(0)).transferEnabled);
    AcceptSoldier(S(), Soldier(0), Form(0, 1, true));
    EXPECT_NE(Soldier(0).base, kSoldierInTransfer);

    CraftChangeInput input = CraftChangeInputOf(S(), 0);
    EXPECT_FALSE(input.transferEnabled);
    input.baseItem = 1;
    input.inTransfer = true;
    AcceptCraftChange(S(), 0, input);
    EXPECT_NE(S().CurrentData.Crafts.Find(0)->homeBase, -1);
}

}  // namespace
}  // namespace vorlan
