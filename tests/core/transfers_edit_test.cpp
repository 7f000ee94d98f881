// The rules of the tab "Transferliste": which item a transfer names, what a row shows, and what
// "Zufügen", "OK", "Entfernen", "Originalwerte" and "Alles auf 1 Stunde" leave in TRANSFER.DAT.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bases/base_dat_layout.h"
#include "bases/base_stores.h"
#include "containment/alien_file.h"
#include "links/transfer_links.h"
#include "model/alien_record.h"
#include "session_fixture.h"
#include "text/text_table.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_file.h"

namespace vorlan {
namespace {

using testing::LittleEndianAt;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// Entries of the stores list and the BASE.DAT word each stands for, from the games' item tables:
// UFO skips words 43..48, 62..64 and 76..79; TFTD lists each Gauss clip after its weapon.
struct ItemWord {
    int game;
    int entry;
    // Empty when the entry names no stores word, as for entry 83 of game 0, which is past its last
    // row, or for entry -1.
    std::optional<int> word;
};
// In game 0, entry 42 is word 42 but entry 43 is word 49, and entry 56 is word 65, three further
// words on. In game 1, entries 32..37 alternate between the run 62..64 and the run 32..34.
constexpr ItemWord kItemWords[] = {
    {0, 0, 0},   {0, 42, 42}, {0, 43, 49}, {0, 55, 61}, {0, 56, 65}, {0, 66, 75}, {0, 67, 80},
    {0, 82, 95}, {0, 83, {}}, {0, -1, {}}, {1, 0, 0},   {1, 31, 31}, {1, 32, 62}, {1, 33, 32},
    {1, 34, 63}, {1, 35, 33}, {1, 36, 64}, {1, 37, 34}, {1, 48, 45}, {1, 49, 49}, {1, 61, 61},
    {1, 62, 65}, {1, 72, 75}, {1, 73, 80}, {1, 90, 97}, {1, 91, {}},
};

// Each mapped pair is checked in both directions. Skipped words, negative words and words past the
// table give no entry.
TEST(TransferItems, EachEntryStandsForItsGamesStoresWordAndBack) {
    for (const ItemWord& c : kItemWords) {
        EXPECT_EQ(StoresWordOfEntry(c.game, c.entry), c.word) << c.game << " entry " << c.entry;
        if (c.word) {
            EXPECT_EQ(StoresEntryOfWord(c.game, *c.word), c.entry) << c.game;
        }
    }
    for (const auto& [game, word] : {std::pair{0, 43},
                                     {0, 48},
                                     {0, 62},
                                     {0, 76},
                                     {0, 79},
                                     {1, 46},
                                     {1, 76},
                                     {1, 98},
                                     {1, -1},
                                     {0, 300}}) {
        EXPECT_EQ(StoresEntryOfWord(game, word), std::nullopt) << game << " word " << word;
    }
}

// A slot with two bases (LOC.DAT 10 "Alpha" in slot 0, 11 "Beta" in slot 1), an alien in
// ASTORE.DAT record 0, and one transfer of each kind.
struct TransferSlot {
    // The game number picks the item table. The five transfers, in records 0..4, cover the item,
    // craft, soldier, live-alien and engineer kinds.
    explicit TransferSlot(int game = 0) : f(game) {
        SlotDescription slot;
        slot.gameKind = game;
        slot.bases = {{0, 10, {}}, {1, 11, {}}};
        slot.bases[0].base.name = "Alpha";
        slot.bases[1].base.name = "Beta";
        slot.aliens = {{4, 2, 11}};
        // Each tuple lists origin, destination, hours, kind, reference and quantity, in the order
        // the restore test reads record 0 back. Origin 255 is a purchase from the seller.
        slot.transfers = {{255, 10, 24, kTransferItem, 44, 7},
                          {255, 11, 30, kTransferCraft, 3, 1},
                          {10, 11, 5, kTransferSoldier, 0, 1},
                          {10, 11, 6, kTransferLiveAlien, 0, 1},
                          {11, 10, 8, kTransferEngineers, 0, 3}};
        folder = f.AddSlot(slot);
        f.session.OpenSaveSlot(1);
        // The snapshot is taken right after the slot is opened, so it is TRANSFER.DAT as the
        // fixture wrote it, and later tests compare saved bytes against it.
        before = File();
    }
    // Reads from disk on every call, so it shows only what SaveAllFiles has written.
    std::string File() const { return Snapshot(folder).at("TRANSFER.DAT"); }
    std::string Data(int entry) const { return GetTextFmt(*f.session.DataTable, entry); }
    TTrans& List() { return f.session.CurrentData.Transfers; }
    SessionFixture f;
    std::filesystem::path folder;
    std::string before;
};

TEST(TransferRows, ShowWhatEachKindCarries) {
    for (const int game : {0, 1}) {
        TransferSlot slot(game);
        // The soldier file's reader comes with the soldier tab; the list is all this needs.
        slot.f.session.CurrentData.Soldiers.Append("Hans Berg");
        const Session& s = slot.f.session;
        const auto object = [&](int n) { return TransferObjectText(s, *slot.List().Find(n)); };
        // The expected texts are data-table entries whose offsets shift with the game: for game 1,
        // g6 adds 6 and g20 adds 20.
        const int g6 = 6 * game, g20 = 20 * game;
        // Word 44 is no UFO item; in TFTD it is stores entry 47.
        EXPECT_EQ(object(0), game == 0 ? std::string("A46") : slot.Data(330 + 12 + 47));
        EXPECT_EQ(object(1), slot.Data(214 + g6 + 3)) << "a bought craft shows its type";
        EXPECT_EQ(object(2), "Hans Berg");
        EXPECT_EQ(object(3), slot.Data(19 + 4)) << "the race of the alien in record 0";
        EXPECT_EQ(object(4), slot.Data(424 + g20));
        EXPECT_EQ(TransferTypeText(s, kTransferLiveAlien), "A47");
        EXPECT_EQ(TransferTypeText(s, kTransferEngineers), slot.Data(209 + g6 + 4));
        // Kind 9 is not one of the known kinds, and it shows the entry at the start of the type
        // range, the same base entry the engineer text is offset from.
        EXPECT_EQ(TransferTypeText(s, 9), slot.Data(209 + g6));
        EXPECT_EQ(TransferOriginText(s, *slot.List().Find(0)), "A16");
        EXPECT_EQ(TransferOriginText(s, *slot.List().Find(2)), "Alpha");
        EXPECT_EQ(TransferDestinationText(s, *slot.List().Find(2)), "Beta");
    }
}

TEST(TransferRows, AKindFiveTransferWhoseAlienIsGoneShowsAnUnknownObject) {
    TransferSlot slot;
    slot.f.session.CurrentData.Aliens.Clear();
    // With the alien list emptied, the live-alien transfer in record 3 finds no alien and shows
    // data entry 425.
    EXPECT_EQ(TransferObjectText(slot.f.session, *slot.List().Find(3)), slot.Data(425));
}

// The player picks an item by its stores row; the file must name that same item.
TEST(TransferEdit, APurchaseNamesTheChosenItemInTheFile) {
    // Each pair lies after a gap in the stores list. An entry number written into the file
    // unchanged would therefore name the wrong word.
    for (const ItemWord& c :
         {ItemWord{0, 50, 56}, ItemWord{0, 70, 83}, ItemWord{1, 32, 62}, ItemWord{1, 80, 87}}) {
        TransferSlot slot(c.game);
        Session& s = slot.f.session;
        const TTransTeil* added = AddTransfer(s);
        ASSERT_NE(added, nullptr);
        // A new transfer starts as a purchase of one of reference 0, sent to base 10 and arriving
        // in one hour.
        EXPECT_EQ(std::vector<int>({added->origin, added->destination, added->quantity,
                                    added->hours, added->kind, added->reference}),
                  std::vector<int>({255, 10, 1, 1, 0, 0}));
        const int number = added->number;
        // Quantity 12 and hours 3 are given as typed text. Origin box item 2 is base 11, and
        // destination item 0 is base 10.
        ASSERT_TRUE(ChangeTransfer(s, number, {TransferTypeItem::Item, c.entry, "12", "3", 2, 0}));
        EXPECT_EQ(TransferObjectText(s, *slot.List().Find(number)),
                  TransferItemNames(s)[static_cast<std::size_t>(c.entry)]);
        ASSERT_TRUE(s.SaveAllFiles());
        const std::string file = slot.File();
        // Each record is eight bytes: origin, destination, hours and kind in bytes 0..3, the
        // 16-bit little-endian reference at 4, and the quantity at 6.
        const std::size_t at = 8 * static_cast<std::size_t>(number);
        EXPECT_EQ(LittleEndianAt<std::int16_t>(file, at + 4), *c.word) << "entry " << c.entry;
        EXPECT_EQ(
            std::vector<int>({file[at], file[at + 1], file[at + 2], file[at + 3], file[at + 6]}),
            std::vector<int>({11, 10, 3, 0, 12}));
    }
}

TEST(TransferEdit, ItemNamesAreTheStoresRowsWithoutTheStaffRows) {
    for (const int game : {0, 1}) {
        TransferSlot slot(game);
        const auto names = TransferItemNames(slot.f.session);
        // Game 0 has 83 rows, from data entry 332 to 414, and game 1 has 91 rows, from 342 to 432.
        // In both games that is one row per entry across the span, since 414-332+1 is 83 and
        // 432-342+1 is 91.
        ASSERT_EQ(names.size(), game == 0 ? 83u : 91u);
        EXPECT_EQ(names.front(), slot.Data(game == 0 ? 332 : 342));
        EXPECT_EQ(names.back(), slot.Data(game == 0 ? 414 : 432));
    }
}

TEST(TransferEdit, AnUnknownItemIsKeptUntilAnotherIsChosen) {
    TransferSlot slot;
    Session& s = slot.f.session;
    // Word 44 has no stores row in game 0, so no entry is passed. The reference stays 44 while
    // quantity 9 and hours 24 are applied and saved.
    ASSERT_TRUE(ChangeTransfer(s, 0, {TransferTypeItem::Item, std::nullopt, "9", "24", 0, 0}));
    EXPECT_EQ(slot.List().Find(0)->reference, 44);
    ASSERT_TRUE(s.SaveAllFiles());
    EXPECT_EQ(LittleEndianAt<std::int16_t>(slot.File(), 4), 44);
    EXPECT_EQ(slot.File()[6], 9);
}

TEST(TransferEdit, QuantityAndHoursStayWithinOneByte) {
    struct Case {
        const char* typed;
        int expected;
    };
    // Values below 1 become 1 and values above 255 become 255. Text that is not a number keeps the
    // previous value, 3, which the first ChangeTransfer set. Item and scientist transfers follow
    // the same rule.
    for (const Case& c : {Case{"0", 1},
                          {"-4", 1},
                          {"1", 1},
                          {"200", 200},
                          {"255", 255},
                          {"300", 255},
                          {"70000", 255},
                          {"abc", 3},
                          {"", 3}}) {
        TransferSlot slot;
        for (const auto type : {TransferTypeItem::Item, TransferTypeItem::Scientists}) {
            ASSERT_TRUE(ChangeTransfer(slot.f.session, 4, {type, 0, "3", "3", 0, 0}));
            ASSERT_TRUE(ChangeTransfer(slot.f.session, 4, {type, 0, c.typed, c.typed, 0, 0}));
            EXPECT_EQ(slot.List().Find(4)->quantity, c.expected) << c.typed;
            EXPECT_EQ(slot.List().Find(4)->hours, c.expected) << c.typed;
        }
    }
}

// A transfer the file holds at 0 hours has delivered its goods: "OK" that leaves the hours alone
// must not make it run again, and typing 0 there keeps it so.
TEST(TransferEdit, AFinishedDeliveryStaysFinishedUnlessItsHoursAreTheEdit) {
    struct Case {
        const char* hours;
        int expected;
    };
    // Empty or unparseable hours keep the stored 0, as does typing 0. Typing -3 is raised to 1, as
    // in the clamping test.
    for (const Case& c : {Case{"0", 0}, {"", 0}, {"x", 0}, {"-3", 1}, {"5", 5}}) {
        SCOPED_TRACE(c.hours);
        SessionFixture f;
        SlotDescription slot;
        slot.bases = {{0, 10, {}}};
        slot.transfers = {{255, 10, 0, kTransferItem, 0, 7}};
        f.AddSlot(slot);
        f.session.OpenSaveSlot(1);
        ASSERT_EQ(f.session.CurrentData.Transfers.Find(0)->hours, 0);
        ASSERT_TRUE(ChangeTransfer(f.session, 0, {TransferTypeItem::Item, 0, "9", c.hours, 0, 0}));
        EXPECT_EQ(f.session.CurrentData.Transfers.Find(0)->hours, c.expected);
    }
}

TEST(TransferEdit, TheTypeBoxMakesScientistsEngineersOrItems) {
    TransferSlot slot;
    Session& s = slot.f.session;
    // Scientists set the reference to 0 and ignore item entry 5.
    ASSERT_TRUE(ChangeTransfer(s, 0, {TransferTypeItem::Scientists, 5, "1", "1", {}, {}}));
    const TTransTeil& t = *slot.List().Find(0);
    EXPECT_EQ(std::vector<int>({t.kind, t.reference, t.origin, t.destination}),
              std::vector<int>({kTransferScientists, 0, 255, 10}))
        << "boxes left out keep the bases";
    // t still refers to the same record, so the check below reads the new values. With no item
    // chosen, the reference stays 0. Box items 1 and 1 move the transfer from base 10 to base 11.
    ASSERT_TRUE(ChangeTransfer(s, 0, {TransferTypeItem::Item, std::nullopt, "1", "1", 1, 1}));
    EXPECT_EQ(std::vector<int>({t.kind, t.reference, t.origin, t.destination}),
              std::vector<int>({kTransferItem, 0, 10, 11}));
}

// Craft, soldiers and live aliens leave only through their own tabs.
TEST(TransferEdit, CraftSoldiersAndLiveAliensCannotBeChangedRemovedOrRestored) {
    TransferSlot slot;
    Session& s = slot.f.session;
    // Every refused call returns false and leaves kind, reference, quantity, hours and origin
    // unchanged. Modified stays false across all three records.
    for (const int number : {1, 2, 3}) {
        const TTransTeil kept = *slot.List().Find(number);
        EXPECT_TRUE(IsProtectedTransfer(kept));
        EXPECT_FALSE(ChangeTransfer(s, number, {TransferTypeItem::Item, 0, "9", "9", 0, 0}));
        EXPECT_FALSE(RestoreTransfer(s, number));
        EXPECT_FALSE(RemoveTransfer(s, number));
        const TTransTeil& now = *slot.List().Find(number);
        EXPECT_EQ(
            std::vector<int>({now.kind, now.reference, now.quantity, now.hours, now.origin}),
            std::vector<int>({kept.kind, kept.reference, kept.quantity, kept.hours, kept.origin}));
    }
    EXPECT_EQ(slot.List().Count(), 5);
    EXPECT_FALSE(s.Modified);
}

TEST(TransferEdit, ARemovedTransferLeavesTheFileAndTheRestStayPacked) {
    TransferSlot slot;
    Session& s = slot.f.session;
    // Removing record 0 moves records 1..4 up. The saved file's first 32 bytes are therefore the
    // original bytes 8..39, and the rest of the 800 bytes are zeros.
    ASSERT_TRUE(RemoveTransfer(s, 0));
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(slot.List().Count(), 4);
    ASSERT_TRUE(s.SaveAllFiles());
    const std::string file = slot.File();
    EXPECT_EQ(file.substr(0, 32), slot.before.substr(8, 32));
    EXPECT_EQ(file.substr(32), std::string(800 - 32, '\0'));
}

// Goods on their way between two bases vanish with their transfer unless they go back into the
// origin's stores; purchases and staff have no stores to go back to.
TEST(TransferEdit, RemovedGoodsCanGoBackIntoTheOriginsStores) {
    // Word 44 is a TFTD item.
    TransferSlot slot(1);
    Session& s = slot.f.session;
    // Neither a purchase from the seller nor engineers have an origin store to return to. Moving
    // the origin to base 11 allows the goods to go back.
    EXPECT_FALSE(CanPutBackGoods(s, 0)) << "bought from the seller";
    EXPECT_FALSE(CanPutBackGoods(s, 4)) << "engineers";
    slot.List().Find(0)->origin = 11;
    ASSERT_TRUE(CanPutBackGoods(s, 0));
    // The stores index of word 44 in game 1, used to read the count in both bases.
    const auto entry = static_cast<std::size_t>(*TransferItemEntry(1, 44));
    TBasisTeil& alpha = *s.CurrentData.Bases.Find(0);
    TBasisTeil& beta = *s.CurrentData.Bases.Find(1);
    const std::int16_t alphaBefore = alpha.stores[entry];
    // Beta's count is set near the limit, so adding the 7 carried units must be held to
    // kMaxStoresQuantity.
    beta.stores[entry] = 32760;
    ASSERT_TRUE(RemoveTransfer(s, 0, true));
    EXPECT_EQ(beta.stores[entry], kMaxStoresQuantity) << "7 more, held within the stores' limit";
    EXPECT_EQ(alpha.stores[entry], alphaBefore);

    TransferSlot dropped(1);
    dropped.List().Find(0)->origin = 11;
    const std::int16_t betaBefore = dropped.f.session.CurrentData.Bases.Find(1)->stores[entry];
    // Removing with false drops the goods, so Beta's count stays as it was.
    ASSERT_TRUE(RemoveTransfer(dropped.f.session, 0, false));
    EXPECT_EQ(dropped.f.session.CurrentData.Bases.Find(1)->stores[entry], betaBefore);
}

TEST(TransferEdit, ACancelledAdditionLeavesNothingToSave) {
    TransferSlot slot;
    Session& s = slot.f.session;
    const int added = AddTransfer(s)->number;
    // Record 0 came from the file, so it is refused. The added record is discarded, leaving five
    // in the list, five in OriginalData and Modified false, so the save writes the file byte for
    // byte as before.
    EXPECT_FALSE(DiscardAddedTransfer(s, 0, false)) << "a transfer of the file stays";
    ASSERT_TRUE(DiscardAddedTransfer(s, added, false));
    EXPECT_EQ(slot.List().Count(), 5);
    EXPECT_EQ(s.OriginalData.Transfers.Count(), 5);
    EXPECT_FALSE(s.Modified);
    ASSERT_TRUE(s.SaveAllFiles());
    EXPECT_EQ(slot.File(), slot.before);
}

TEST(TransferEdit, RestoreGivesBackTheFilesValuesOrWhatWasAdded) {
    TransferSlot slot;
    Session& s = slot.f.session;
    ASSERT_TRUE(ChangeTransfer(s, 0, {TransferTypeItem::Engineers, {}, "100", "2", 1, 1}));
    // Record 0 gets back the values read from the file, including the kind and reference that the
    // engineer edit changed.
    ASSERT_TRUE(RestoreTransfer(s, 0));
    const TTransTeil& read = *slot.List().Find(0);
    EXPECT_EQ(std::vector<int>({read.origin, read.destination, read.hours, read.kind,
                                read.reference, read.quantity}),
              std::vector<int>({255, 10, 24, 0, 44, 7}));
    const int added = AddTransfer(s)->number;
    ASSERT_TRUE(ChangeTransfer(s, added, {TransferTypeItem::Item, 9, "50", "50", 0, 1}));
    // An added transfer is restored to the values AddTransfer gave it, not to the edit.
    ASSERT_TRUE(RestoreTransfer(s, added));
    const TTransTeil& made = *slot.List().Find(added);
    EXPECT_EQ(std::vector<int>(
                  {made.origin, made.destination, made.hours, made.reference, made.quantity}),
              std::vector<int>({255, 10, 1, 0, 1}));
}

TEST(TransferEdit, AllInOneHourRevivesAnEndedTransferAndASaveKeepsIt) {
    TransferSlot slot;
    Session& s = slot.f.session;
    // The soldier transfer names a soldier the save does not hold: revived, it would deliver
    // nothing, so it stays ended. The alien's is revived: its alien is on its way again.
    EndTransfer(*slot.List().Find(2));
    // The live-alien transfer can be revived only because its alien is marked as in transit.
    slot.f.session.CurrentData.Aliens.Find(0)->location = kAlienInTransit;
    EndTransfer(*slot.List().Find(3));
    AllTransfersInOneHour(s);
    EXPECT_TRUE(s.Modified);
    for (const auto& transfer : slot.List().Records())
        EXPECT_EQ(transfer->hours, transfer->number == 2 ? 0 : 1) << transfer->number;
    ASSERT_TRUE(s.SaveAllFiles());
    const std::string file = slot.File();
    // The ended soldier transfer is not written, so file records 2 and 3 hold original records 3
    // and 4. Every written record has hours 1, and its other five bytes are unchanged.
    for (int record = 0; record < 4; ++record) {
        const int was = record < 2 ? record : record + 1;
        EXPECT_EQ(file[8 * record + 2], 1) << record;
        EXPECT_EQ(file.substr(8 * record + 3, 5), slot.before.substr(8 * was + 3, 5));
    }
}

// "Eleminieren" of an alien on its way ends its transfer; reviving it would deliver an empty
// ASTORE.DAT record. An alien already placed in a base has nothing left to arrive either.
TEST(TransferEdit, AllInOneHourLeavesAnAlienTransferEndedOnceItsAlienIsNotOnItsWay) {
    // In both cases the alien's transfer ends at 0 hours, once through RemoveAlien and once by
    // hand. AllTransfersInOneHour leaves it at 0, while the engineer transfer still becomes 1.
    for (const bool removed : {true, false}) {
        TransferSlot slot;
        Session& s = slot.f.session;
        TAlienTeil& alien = *s.CurrentData.Aliens.Find(0);
        alien.location = kAlienInTransit;
        if (removed) {
            RemoveAlien(s, 0);
        } else {
            alien.location = 11;
            EndTransfer(*slot.List().Find(3));
        }
        ASSERT_EQ(slot.List().Find(3)->hours, 0);
        AllTransfersInOneHour(s);
        EXPECT_EQ(slot.List().Find(3)->hours, 0) << removed;
        EXPECT_EQ(slot.List().Find(4)->hours, 1);
    }
}

TEST(TransferEdit, BaseBoxItemsFollowTheStoredBases) {
    TransferSlot slot;
    const TSpielDaten& data = slot.f.session.CurrentData;
    // Origin box item 0 is the purchase origin 255, and the bases follow it, so base 11 is item 2.
    // The destination box has no purchase row, so base 11 is item 1 there. A base that is not
    // listed gives no item.
    EXPECT_EQ(OriginItemOf(data, 255), 0);
    EXPECT_EQ(OriginItemOf(data, 11), 2);
    EXPECT_EQ(DestinationItemOf(data, 11), 1);
    EXPECT_EQ(DestinationItemOf(data, 40), std::nullopt) << "no listed base has it";
}

}  // namespace
}  // namespace vorlan
