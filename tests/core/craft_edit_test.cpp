/*
 * Exercises craft editing on a loaded session: row texts, filling up, the change panel's input,
 * sending and redirecting crafts by transfer, removal, restore, added crafts and stores. CraftSave
 * builds a slot with two bases, three crafts and one craft transfer, marks the transferred craft's
 * LOC.DAT record, then opens the slot. Each test either gets a CraftChangeInput from
 * CraftChangeInputOf, edits it and passes it to AcceptCraftChange, or calls the single-step
 * functions. Results are checked on CurrentData and, after SaveClick, in the LOC.DAT and
 * TRANSFER.DAT bytes; a restore is proven by the files coming out unchanged.
 */
#include "craft/craft_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bases/base_list.h"
#include "craft/craft_file.h"
#include "links/craft_location.h"
#include "links/link_table.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::CraftLocation;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

TEST(CraftEdit, PercentagesOfFuelAndDamage) {
    struct Case {
        int game, type, fuel, damage;
        std::string fuelText, damageText;
    };
    // The same fuel and damage give different percentages in the two games, so the maxima depend
    // on the game as well as the type. Negative fuel shows 0% and values past the maximum stop at
    // 100%. The last case expects 98% and 99%, not 100%, for values near the top.
    const std::vector<Case> cases{
        {0, 3, 500, 25, "50%", "25%"},   {1, 3, 500, 25, "62%", "20%"}, {0, 0, -10, 0, "0%", "0%"},
        {0, 4, 20, 500, "100%", "100%"}, {1, 1, 59, 959, "98%", "99%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + "/" + std::to_string(c.type));
        SessionFixture f(c.game);
        f.session.GameKind = c.game;
        TCraftTeil craft;
        craft.type = static_cast<std::int8_t>(c.type);
        craft.fuel = static_cast<std::int16_t>(c.fuel);
        craft.damage = static_cast<std::int16_t>(c.damage);
        const auto row = CraftRowTexts(f.session, craft);
        EXPECT_EQ(row[2], c.fuelText);
        EXPECT_EQ(row[3], c.damageText);
    }
}

// Base slot 0 at location 3, slot 1 at location 6; craft 0 at base 3 (location 5), craft 1 in
// transfer (location 8), craft 2 at base 6 (location 9).
struct CraftSave {
    explicit CraftSave(int game = 0) : f(game) {
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases = {{0, 3, {}}, {1, 6, {}}};
        slot.bases[0].base.name = "Nord";
        slot.bases[1].base.name = "Sued";
        CraftLocation craft;
        craft.type = 1;
        craft.weapon1 = 2;
        craft.homeBase = 3;
        craft.location = 5;
        craft.slot = 0;
        slot.crafts.push_back(craft);
        craft.homeBase = -1;
        craft.location = 8;
        craft.slot = 1;
        slot.crafts.push_back(craft);
        craft.homeBase = 6;
        craft.location = 9;
        craft.slot = 2;
        craft.status = 7;
        slot.crafts.push_back(craft);
        slot.transfers = {{3, 6, 20, kTransferCraft, 8}};
        folder = f.AddSlot(slot);
        // The games mark the location record of a craft in transfer.
        std::string locations = Snapshot(folder).at("LOC.DAT");
        // With 20-byte records, bytes 14 and 15 of record 8, the transferred craft's location, are
        // set to 01 00.
        locations.replace(8 * 20 + 14, 2, std::string("\x01\0", 2));
        std::ofstream(folder / "LOC.DAT", std::ios::binary | std::ios::trunc) << locations;
        f.session.OpenSaveSlot(1);
        // Messages from loading are taken away here, so later checks see only the ones their own
        // calls cause.
        f.TakeMessages();
    }
    TCraftTeil& Craft(int k) { return *f.session.CurrentData.Crafts.Find(k); }
    TTransTeil& Transfer(int n) { return *f.session.CurrentData.Transfers.Find(n); }
    SessionFixture f;
    std::filesystem::path folder;
};

TEST(CraftEdit, FillingUpTakesEachMaximumAndSkipsACraftMarkedForRemoval) {
    CraftSave save;
    Session& session = save.f.session;
    save.Craft(0).damage = 40;
    EXPECT_TRUE(FillCraft(session, 0));
    const TCraftTeil& craft = save.Craft(0);
    EXPECT_EQ(std::vector<int>({craft.fuel, craft.damage, craft.ammo1, craft.ammo2}),
              std::vector<int>({30, 0, 200, 0}));
    EXPECT_TRUE(session.Modified);

    // Modified is cleared before and after RemoveCraft, so the check below sees only what
    // FillCraft does.
    session.Modified = false;
    RemoveCraft(session, 2);
    session.Modified = false;
    const TCraftTeil before = save.Craft(2);
    EXPECT_FALSE(FillCraft(session, 2));
    EXPECT_EQ(save.Craft(2).fuel, before.fuel);
    EXPECT_FALSE(session.Modified);
}

TEST(CraftEdit, ChangePanelTakesTheTypedValuesAsTheLowBits) {
    struct Case {
        std::string number, fuel;
        int wantNumber, wantFuel;
    };
    const std::vector<Case> cases{
        {"300", "70000", 44, 4464},
        {"Drei", "", 1, 0},
        {" 7 ", "-5", 7, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CraftSave save;
        Session& session = save.f.session;
        CraftChangeInput input = CraftChangeInputOf(session, 2);
        EXPECT_EQ(input.statusItem, -1) << "status 7 has no name";
        // Craft 2's home base, location 6, is base slot 1, so the panel selects the second base.
        EXPECT_EQ(input.baseItem, 1);
        EXPECT_FALSE(input.inTransfer);
        input.number = c.number;
        input.fuel = c.fuel;
        // Weapon list item 4 is stored as weapon 3. Status 7, which the panel cannot name, and
        // home base 6 stay as they were.
        input.weapon2Item = 4;
        EXPECT_TRUE(AcceptCraftChange(session, 2, input));
        const TCraftTeil& craft = save.Craft(2);
        EXPECT_EQ(craft.craftNumber, c.wantNumber);
        EXPECT_EQ(craft.fuel, c.wantFuel);
        EXPECT_EQ(craft.status, 7);
        EXPECT_EQ(craft.weapon2, 3);
        EXPECT_EQ(craft.homeBase, 6);
        EXPECT_TRUE(session.Modified);
    }
}

TEST(CraftEdit, SendingACraftByTransferMakesOneThatReachesBothFiles) {
    CraftSave save;
    Session& session = save.f.session;
    CraftChangeInput input = CraftChangeInputOf(session, 0);
    EXPECT_TRUE(input.transferEnabled);
    input.inTransfer = true;
    input.baseItem = 1;
    ASSERT_TRUE(AcceptCraftChange(session, 0, input));
    ASSERT_EQ(session.CurrentData.Transfers.Count(), 2);
    // The new transfer, number 1, runs from location 3 to 6 with 1 hour left. It is of kind craft,
    // names craft 0's location record 5 and carries one.
    const TTransTeil& made = save.Transfer(1);
    EXPECT_EQ(std::vector<int>({made.origin, made.destination, made.hours, made.kind,
                                made.reference, made.quantity}),
              std::vector<int>({3, 6, 1, kTransferCraft, 5, 1}));
    EXPECT_EQ(save.Craft(0).homeBase, -1);
    // The craft leaves its base (home -1) and holds the transfer's id, and its base text shows the
    // destination between asterisks.
    EXPECT_EQ(save.Craft(0).transfer, made.id);
    EXPECT_EQ(CraftBaseText(session, save.Craft(0)), "*Sued*");

    session.SaveClick();
    const auto files = Snapshot(save.folder);
    // After the save, location record 5 carries the 01 00 mark at bytes 14 and 15, and the new
    // transfer's kind is read at offset 8 + 3 of TRANSFER.DAT.
    EXPECT_EQ(files.at("LOC.DAT").substr(5 * 20 + 14, 2), std::string("\x01\0", 2));
    EXPECT_EQ(files.at("TRANSFER.DAT")[8 + 3], static_cast<char>(kTransferCraft));
    EXPECT_EQ(session.CurrentData.Crafts.Find(0)->transfer,
              session.CurrentData.Transfers.Find(1)->id)
        << "the link survives the save";
}

// The games read a craft transfer from the seller (origin 255) as a craft bought, naming its
// type: sending a craft to its own base must not make one.
TEST(CraftEdit, SendingACraftToItsOwnBaseLeavesItThere) {
    CraftSave save;
    Session& session = save.f.session;
    CraftChangeInput input = CraftChangeInputOf(session, 0);
    input.inTransfer = true;
    // Base item 0 is Nord, the craft's own base at location 3.
    input.baseItem = 0;
    ASSERT_TRUE(AcceptCraftChange(session, 0, input));
    EXPECT_EQ(session.CurrentData.Transfers.Count(), 1);
    EXPECT_EQ(save.Craft(0).homeBase, 3);
    EXPECT_EQ(save.Craft(0).transfer, kNoTransfer);
}

TEST(CraftEdit, ACraftInTransferIsRedirectedOrBroughtHome) {
    for (bool stayInTransfer : {true, false}) {
        SCOPED_TRACE(stayInTransfer);
        CraftSave save;
        Session& session = save.f.session;
        CraftChangeInput input = CraftChangeInputOf(session, 1);
        EXPECT_TRUE(input.inTransfer);
        EXPECT_EQ(input.baseItem, 1) << "the transfer's destination";
        input.inTransfer = stayInTransfer;
        // Base item 0 is Nord at location 3. Staying in transfer changes the destination to 3 and
        // keeps 20 hours. Bringing the craft home keeps destination 6, sets hours to 0, makes 3
        // its home and clears the location record's mark.
        input.baseItem = 0;
        ASSERT_TRUE(AcceptCraftChange(session, 1, input));
        EXPECT_EQ(session.CurrentData.Transfers.Count(), 1);
        EXPECT_EQ(save.Transfer(0).destination, stayInTransfer ? 6 - 3 : 6);
        EXPECT_EQ(save.Transfer(0).hours, stayInTransfer ? 20 : 0);
        EXPECT_EQ(save.Craft(1).homeBase, stayInTransfer ? -1 : 3);
        session.SaveClick();
        const auto files = Snapshot(save.folder);
        EXPECT_EQ(files.at("LOC.DAT").substr(8 * 20 + 14, 2),
                  std::string(stayInTransfer ? "\x01\0" : "\0\0", 2));
    }
}

// A craft in transfer that is removed ends its transfer at the destination; "Originalwerte"
// brings both back.
TEST(CraftEdit, RemovalAndRestoreOfACraftInTransfer) {
    CraftSave save;
    Session& session = save.f.session;
    RemoveCraft(session, 1);
    // Removal sets the type to kCraftRemoved, makes the transfer's destination 6 the craft's home,
    // and ends the transfer by setting hours to 0.
    EXPECT_EQ(save.Craft(1).type, kCraftRemoved);
    EXPECT_EQ(save.Craft(1).homeBase, 6);
    EXPECT_EQ(save.Transfer(0).hours, 0);
    const auto row = CraftRowTexts(session, save.Craft(1));
    // From the third column on, the row of a removed craft shows 0% fuel, 100% damage, two zeros
    // and A13.
    EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()),
              std::vector<std::string>({"0%", "100%", "0", "0", "A13"}));
    CraftChangeInput input = CraftChangeInputOf(session, 1);
    // The removal mark is type item 0 in the panel.
    EXPECT_EQ(input.typeItem, 0);

    RestoreCraft(session, 1);
    EXPECT_EQ(save.Craft(1).type, 1);
    EXPECT_EQ(save.Craft(1).homeBase, -1);
    EXPECT_EQ(save.Transfer(0).hours, 20) << "the transfer carries the craft again";
    // The snapshot is taken before the save. Restore undid every change, so the save must leave
    // each file as it was.
    const auto files = Snapshot(save.folder);
    session.SaveClick();
    EXPECT_EQ(Snapshot(save.folder), files);
}

TEST(CraftEdit, RestoringACraftSentByTransferEndsTheTransferMadeForIt) {
    CraftSave save;
    Session& session = save.f.session;
    CraftChangeInput input = CraftChangeInputOf(session, 0);
    input.inTransfer = true;
    input.baseItem = 1;
    ASSERT_TRUE(AcceptCraftChange(session, 0, input));
    RestoreCraft(session, 0);
    EXPECT_EQ(save.Craft(0).homeBase, 3);
    // The transfer made by the send, number 1, ends with hours 0, and the craft is back at
    // location 3.
    EXPECT_EQ(save.Transfer(1).hours, 0);
    const auto files = Snapshot(save.folder);
    session.SaveClick();
    EXPECT_EQ(Snapshot(save.folder), files);
}

TEST(CraftEdit, ChoosingTheRemovalMarkInThePanelRemovesTheCraft) {
    CraftSave save;
    Session& session = save.f.session;
    // A soldier of the craft's base aboard it.
    const auto home = static_cast<std::int8_t>(
        BaseSlotOfLocation(session.CurrentData, static_cast<std::uint8_t>(save.Craft(0).homeBase)));
    // The soldier goes into both the current and the original data, aboard craft 0's location
    // record 5 at the craft's home base slot.
    for (TSpielDaten* data : {&session.CurrentData, &session.OriginalData}) {
        TSoldatTeil* soldier = data->Soldiers.Append("");
        soldier->craft = 5;
        soldier->base = home;
    }
    CraftChangeInput input = CraftChangeInputOf(session, 0);
    input.typeItem = 0;
    // Type item 0 with inTransfer set marks the craft for removal and makes no transfer, and the
    // soldier aboard is taken off.
    input.inTransfer = true;
    ASSERT_TRUE(AcceptCraftChange(session, 0, input));
    EXPECT_EQ(save.Craft(0).type, kCraftRemoved);
    EXPECT_EQ(session.CurrentData.Transfers.Count(), 1) << "a craft to be removed is not sent";
    EXPECT_EQ(session.CurrentData.Soldiers.Find(0)->craft, -1);
    input = CraftChangeInputOf(session, 0);
    input.typeItem = 3;
    ASSERT_TRUE(AcceptCraftChange(session, 0, input));
    // Type item 3 undoes the removal with type 2, and the soldier is back aboard record 5.
    EXPECT_EQ(save.Craft(0).type, 2);
    EXPECT_EQ(session.CurrentData.Soldiers.Find(0)->craft, 5);
}

TEST(CraftEdit, AnAddedCraftFollowsTheNumberingOfTheTypeChosenForIt) {
    CraftSave save;
    Session& session = save.f.session;
    TCraftTeil* added = AddCraft(session);
    ASSERT_NE(added, nullptr);
    // The added craft is list number 3 and gets craft number 1.
    EXPECT_EQ(added->craftNumber, 1);
    CraftChangeInput input = CraftChangeInputOf(session, 3);
    EXPECT_FALSE(input.transferEnabled) << "it has no location record a transfer could name";
    // Type item 2 selects type 1, whose number 1 is taken, so the craft gets 2. A number typed
    // with a later change of type is kept as typed.
    input.typeItem = 2;
    ASSERT_TRUE(AcceptCraftChange(session, 3, input));
    EXPECT_EQ(save.Craft(3).craftNumber, 2) << "type 1 has number 1 already";
    input = CraftChangeInputOf(session, 3);
    input.typeItem = 4;
    input.number = "9";
    ASSERT_TRUE(AcceptCraftChange(session, 3, input));
    EXPECT_EQ(save.Craft(3).craftNumber, 9) << "a typed number stays";
    // The original data holds a placeholder for the added craft. RestoreCraft returns the craft to
    // its added values, type 0, without the placeholder flag.
    EXPECT_TRUE(session.OriginalData.Crafts.Find(3)->placeholder);
    RestoreCraft(session, 3);
    EXPECT_EQ(save.Craft(3).type, 0) << "back to the values it was added with";
    EXPECT_FALSE(save.Craft(3).placeholder);
}

// A craft added starts with empty tanks, so it must not claim to be ready; cancelling its panel
// leaves the save as it was, with nothing to write.
TEST(CraftEdit, AnAddedCraftRefuelsAndCanBeDiscarded) {
    CraftSave save;
    Session& session = save.f.session;
    const int before = session.CurrentData.Crafts.Count();
    TCraftTeil* added = AddCraft(session);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->fuel, 0);
    EXPECT_EQ(added->status, kCraftRefuelling);
    const int k = added->number;
    EXPECT_FALSE(DiscardAddedCraft(session, 0, false)) << "a craft of the files stays";
    ASSERT_TRUE(DiscardAddedCraft(session, k, false));
    EXPECT_EQ(session.CurrentData.Crafts.Count(), before);
    EXPECT_EQ(session.OriginalData.Crafts.Count(), before);
    EXPECT_FALSE(session.Modified);
    // Once discarded, the craft is gone, so a second discard finds nothing.
    EXPECT_FALSE(DiscardAddedCraft(session, k, false));
}

TEST(CraftEdit, StoresQuantities) {
    struct Case {
        const char* typed;
        int want;
    };
    // Quantities from 0 to 255 are accepted; 256, -1 and a word keep the old value 17.
    for (const Case& c : {Case{"200", 200}, Case{"255", 255}, Case{"256", 17}, Case{"-1", 17},
                          Case{"viele", 17}, Case{"0", 0}}) {
        EXPECT_EQ(ConfirmStoresQuantity(c.typed, 17), c.want) << c.typed;
    }
    CraftSave save;
    // CraftStoresRows(0) gives the row count for game 0. The rows go straight into the craft's
    // stores and mark the session modified.
    std::vector<int> rows(CraftStoresRows(0), 0);
    rows[44] = 255;
    rows[3] = 7;
    TakeOverCraftStores(save.f.session, 0, rows);
    EXPECT_EQ(save.Craft(0).stores[44], 255);
    EXPECT_EQ(save.Craft(0).stores[3], 7);
    EXPECT_TRUE(save.f.session.Modified);
}

// A restore that takes a craft away from the base it was moved to must not take that base's
// soldiers along, neither home nor into transfer.
TEST(CraftEdit, RestoringACraftsHomeTakesOffTheCrewOfTheBaseItLeaves) {
    // Craft 0 stands at Nord and craft 1 is in transfer; both are moved to Sued (location 6)
    // before the soldier boards.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k == 0 ? "back home" : "back into transfer");
        CraftSave save;
        Session& session = save.f.session;
        CraftChangeInput input = CraftChangeInputOf(session, k);
        input.inTransfer = false;
        input.baseItem = 1;
        ASSERT_TRUE(AcceptCraftChange(session, k, input));
        ASSERT_EQ(save.Craft(k).homeBase, 6);
        // A soldier of Sued, boarded once the craft stands there.
        for (TSpielDaten* data : {&session.CurrentData, &session.OriginalData})
            data->Soldiers.Append("")->base =
                static_cast<std::int8_t>(BaseSlotOfLocation(*data, 6));
        TSoldatTeil& soldier = *session.CurrentData.Soldiers.Find(0);
        // The soldier boards by the craft's location record, and CheckLinks confirms the links
        // hold before the restore.
        soldier.craft = CraftLocationOf(session.CurrentData, k);
        ASSERT_TRUE(CheckLinks(session.CurrentData).empty());
        RestoreCraft(session, k);
        EXPECT_NE(save.Craft(k).homeBase, 6);
        // Restore moves the craft away from Sued, so the soldier is taken off and the links still
        // hold.
        EXPECT_EQ(soldier.craft, -1);
        EXPECT_TRUE(CheckLinks(session.CurrentData).empty());
    }
}

TEST(CraftEdit, ASoldierCanBoardTheSavedCraftOfItsBase) {
    CraftSave save;
    Session& session = save.f.session;
    ASSERT_NE(AddCraft(session), nullptr);
    // Of the crafts at location 3, craft 1 is in transfer and the added craft has no location
    // record yet. Only craft 0 (location 5) is listed, with the caption that CraftCaption gives.
    const auto crafts = CraftsOfBase(session, 3);
    ASSERT_EQ(crafts.size(), 1u) << "not the craft in transfer, nor the one not saved yet";
    EXPECT_EQ(crafts[0].location, 5);
    EXPECT_EQ(crafts[0].caption, CraftCaption(session, save.Craft(0)));
    RemoveCraft(session, 0);
    // A craft marked for removal is no longer offered for boarding.
    EXPECT_TRUE(CraftsOfBase(session, 3).empty());
}

}  // namespace
}  // namespace vorlan
