/*
 * Tests the record lists of a game data set: the capacity limits and the box a full list shows,
 * removal and renumbering, copying one list or a whole TSpielDaten into another, and links from
 * soldiers and craft to transfers by id. ListFixture fills an error text table whose entries say
 * which index they are, records every box in a FakeDialogs, and hands both to a ListMessages that
 * a list gets through BindMessages. Lists that are never bound are used only where the test
 * expects no box. Records are reached by number through Find, First and Last, and those numbers
 * change only when Renumber runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_dialogs.h"
#include "model/spiel_daten.h"

namespace vorlan {
namespace {

using testing::FakeDialogs;

// Error texts named after what they say, so a test reads like the box the user would see.
struct ListFixture {
    // Entry n gets the text "noun<n>", so a message that takes its noun from the table shows which
    // index it used: soldiers report noun9, aliens noun6, transfers noun8. The entries set after
    // the loop replace a few nouns with the format texts and titles the list messages use.
    ListFixture() {
        errors.entries.resize(40);
        for (int n = 0; n < 40; ++n) errors.entries[n] = {"noun" + std::to_string(n), n};
        errors.entries[21].text = "full: %s";
        errors.entries[22].text = "title %s";
        errors.entries[33].text = "copy title";
        errors.entries[35].text = "no memory for %s";
        errors.entries[36].text = "copy incomplete: %s";
    }
    // Each shown box as "text | title", in the order the dialogs were shown, so one comparison
    // checks both strings and how many boxes there were.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& shown : dialogs.shown) boxes.push_back(shown.text + " | " + shown.title);
        return boxes;
    }

    TText errors;
    FakeDialogs dialogs;
    ListMessages messages{&dialogs, &errors};
};

// Fills a fresh list to capacity and expects no box until then. The next append must fail with
// nullptr and leave the count unchanged. It must also show exactly one Ok box whose text and title
// both receive "<capacity> <noun>". For TSoldat that is "full: 250 noun9 | title 250 noun9".
template <class List>
void ExpectFullAfter(int capacity, const std::string& noun) {
    ListFixture f;
    List list;
    list.BindMessages(&f.messages);
    for (int i = 0; i < capacity; ++i) {
        // The requires expression picks the Append form at compile time: TAlien and TTrans append
        // without an argument, while TSoldat needs a name.
        if constexpr (requires { list.Append(); }) {
            ASSERT_NE(list.Append(), nullptr);
        } else {
            ASSERT_NE(list.Append("x"), nullptr);
        }
    }
    EXPECT_TRUE(f.dialogs.shown.empty());
    if constexpr (requires { list.Append(); }) {
        EXPECT_EQ(list.Append(), nullptr);
    } else {
        EXPECT_EQ(list.Append("x"), nullptr);
    }
    EXPECT_EQ(list.Count(), capacity);
    const std::string argument = std::to_string(capacity) + " " + noun;
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{"full: " + argument + " | title " + argument});
    EXPECT_EQ(f.dialogs.shown[0].buttons, Dialogs::Buttons::Ok);
}

// Each list has its own fixed limit and its own noun index: 250 soldiers, 50 aliens and 100
// transfers.
TEST(RecordList, FullListsRefuseTheNextRecordWithTheirNoun) {
    ExpectFullAfter<TSoldat>(250, "noun9");
    ExpectFullAfter<TAlien>(50, "noun6");
    ExpectFullAfter<TTrans>(100, "noun8");
}

// SetCapacity replaces the alien default of 50, so the 301st record is refused and the box names
// 300.
TEST(RecordList, ACapacityDecidedAtRunTimeHolds) {
    ListFixture f;
    TAlien aliens;
    aliens.BindMessages(&f.messages);
    aliens.SetCapacity(300);
    for (int i = 0; i < 300; ++i) ASSERT_NE(aliens.Append(), nullptr);
    EXPECT_EQ(aliens.Append(), nullptr);
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{"full: 300 noun6 | title 300 noun6"});
}

// No messages are bound, so any refusal here would leave nothing to show. Numbers count from 0,
// which makes the 300th record number 299.
TEST(RecordList, CraftAndBaseListsHaveNoLimit) {
    TCraft crafts;
    TBasis bases;
    for (int i = 0; i < 300; ++i) {
        ASSERT_NE(crafts.Append(), nullptr);
        ASSERT_NE(bases.Append("b"), nullptr);
    }
    EXPECT_EQ(crafts.Last()->number, 299);
    EXPECT_EQ(bases.Find(299)->name, "b");
}

// An empty list and the numbers -1, 2 and 1000 on a two-record list are all outside it: Remove
// returns -1 and the count stays 2.
TEST(RecordList, RemoveOutsideTheListChangesNothing) {
    TAlien aliens;
    EXPECT_EQ(aliens.Remove(0), -1);
    aliens.Append();
    aliens.Append();
    for (int number : {-1, 2, 1000}) EXPECT_EQ(aliens.Remove(number), -1) << number;
    EXPECT_EQ(aliens.Count(), 2);
}

// Remove returns the count left, 2 and then 1. The survivors keep numbers 1 and 2 until Renumber
// makes them 0 and 1, and the pointer taken before the removal still points at the same record
// afterwards.
TEST(RecordList, RemoveKeepsNumbersUntilRenumberAndLinksToOthersStayValid) {
    TTrans transfers;
    for (int i = 0; i < 3; ++i) transfers.Append();
    TTransTeil* kept = transfers.Find(2);
    EXPECT_EQ(transfers.Remove(0), 2);
    EXPECT_EQ(transfers.First()->number, 1);
    EXPECT_EQ(transfers.Last(), kept);
    EXPECT_EQ(kept->number, 2);
    transfers.Renumber();
    EXPECT_EQ(transfers.First()->number, 0);
    EXPECT_EQ(kept->number, 1);
    EXPECT_EQ(transfers.Find(1), kept);
    EXPECT_EQ(transfers.Remove(1), 1);
    EXPECT_EQ(transfers.Last(), transfers.First());
}

// Assign drops the target's own record. It makes new records, at addresses other than the
// source's, with the source's names, numbered 0 and 1.
TEST(RecordList, AssignMakesNewRecordsWithTheSourceFields) {
    TSoldat source, target;
    source.Append("Anna");
    source.Append("Bert");
    target.Append("old");
    ASSERT_TRUE(target.Assign(source));
    ASSERT_EQ(target.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(target.Find(i), source.Find(i));
        EXPECT_EQ(target.Find(i)->name, source.Find(i)->name);
        EXPECT_EQ(target.Find(i)->number, i);
    }
}

// A base list always comes out with 8 records. With two in the source, the other six get the name
// "0", and each shows one "copy incomplete" box naming noun30, six boxes in all, while Assign
// still returns true.
TEST(RecordList, BaseAssignAlwaysMakesEightAndReportsEachMissingSource) {
    ListFixture f;
    TBasis source, target;
    target.BindMessages(&f.messages);
    source.Append("Nord");
    source.Append("Sued");
    source.Find(1)->stores[5] = 12;
    EXPECT_TRUE(target.Assign(source));
    ASSERT_EQ(target.Count(), 8);
    EXPECT_EQ(target.Find(1)->name, "Sued");
    EXPECT_EQ(target.Find(1)->stores[5], 12);
    EXPECT_EQ(target.Find(2)->name, "0");
    EXPECT_EQ(f.Boxes(), std::vector<std::string>(6, "copy incomplete: noun30 | copy title"));
}

// The source holds record 0 and the target holds none. CopyRecord returns false and the box names
// noun24.
TEST(RecordList, CopyOfAMissingRecordShowsTheRecordNoun) {
    ListFixture f;
    TCraft source, target;
    target.BindMessages(&f.messages);
    source.Append();
    EXPECT_FALSE(TCraft::CopyRecord(source, 0, target));
    EXPECT_EQ(f.Boxes(), std::vector<std::string>{"copy incomplete: noun24 | copy title"});
}

// Every array and flag comes across, and so does the TSpielWerte base, which is compared as a
// whole. Bases follow the rule of eight. The one soldier is a new record rather than the source's.
TEST(CopyDataSet, CarriesEveryFlagAndGivesTheTargetItsOwnRecords) {
    TSpielDaten source, target;
    source.UfopaediaUnlocked.fill(true);
    source.ProductionUnlocked.fill(true);
    source.Researchable[95] = true;
    source.Funding[15][11] = -7;
    source.PactPending[3] = 1;
    source.SaveName = "Zürich";
    source.Bases.Append("Alpha");
    source.Soldiers.Append("Anna");
    CopyDataSet(target, source);
    EXPECT_EQ(target.UfopaediaUnlocked, source.UfopaediaUnlocked);
    EXPECT_EQ(target.ProductionUnlocked, source.ProductionUnlocked);
    EXPECT_TRUE(target.Researchable[95]);
    EXPECT_EQ(target.Funding[15][11], -7);
    EXPECT_EQ(target.PactPending[3], 1);
    EXPECT_EQ(target.SaveName, "Zürich");
    // Compares only the TSpielWerte part of each data set, with that type's operator==.
    EXPECT_EQ(static_cast<const TSpielWerte&>(target), static_cast<const TSpielWerte&>(source));
    EXPECT_EQ(target.Bases.Count(), 8);
    ASSERT_EQ(target.Soldiers.Count(), 1);
    EXPECT_NE(target.Soldiers.First(), source.Soldiers.First());
}

// Soldiers and craft name their transfer by id, in both data sets: removing the transfer leaves
// a link that finds nothing, never one into freed memory.
TEST(TransferLinks, ARemovedTransferLeavesNothingDangling) {
    // Two transfers, the soldier linked to transfer 1 and a craft to transfer 0. The copy into
    // original keeps the ids as they are.
    TSpielDaten current, original;
    current.Transfers.Append();
    current.Transfers.Append();
    TSoldatTeil& soldier = *current.Soldiers.Append("Anna");
    soldier.transfer = current.Transfers.Find(1)->id;
    current.Crafts.Append()->transfer = current.Transfers.Find(0)->id;
    CopyDataSet(original, current);
    EXPECT_NE(current.Transfers.Find(0)->id, current.Transfers.Find(1)->id);
    // A copy keeps the ids, so the original soldier finds the current transfer that moves it.
    EXPECT_EQ(FindTransfer(current.Transfers, original.Soldiers.First()->transfer),
              current.Transfers.Find(1));

    // Removing transfer 1, renumbering and appending a new record must leave the soldier's id
    // matching nothing. Renumbering must not move the craft's link, because links go by id and not
    // by number.
    current.Transfers.Remove(1);
    current.Transfers.Renumber();
    current.Transfers.Append();  // a new transfer never takes a removed one's id
    EXPECT_EQ(FindTransfer(current.Transfers, soldier.transfer), nullptr);
    EXPECT_EQ(FindTransfer(current.Transfers, original.Soldiers.First()->transfer), nullptr);
    EXPECT_EQ(FindTransfer(current.Transfers, current.Crafts.First()->transfer),
              current.Transfers.Find(0));
    // kNoTransfer never matches a record.
    EXPECT_EQ(FindTransfer(current.Transfers, kNoTransfer), nullptr);
}

}  // namespace
}  // namespace vorlan
