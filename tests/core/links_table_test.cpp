/*
 * Tests CheckLinks, which lists the broken ties between soldiers, craft, aliens, transfers and
 * base locations in a TSpielDaten. It also tests NewlyBrokenLinks, which sets one such list
 * against an earlier one, and BrokenLinkText, which words a broken tie from a language table.
 * BuildLinked builds one consistent data set in memory. Each case starts from a fresh copy, breaks
 * one tie and compares the rules and the records CheckLinks reports, in its order. The texts are
 * read from both shipped language files and converted between Windows-1252 and UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "links/link_table.h"
#include "text/encoding.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

// Two bases (slots 0 and 1 at locations 0 and 1); a craft at base 0 (slot 0, location 5) with
// soldier 0 aboard; craft 1 (slot 1, location 6) on its way to base 1 by transfer 0; soldier 1 on
// his way to base 1 by transfer 1; an alien held at base 0 (record 3) and one in transit (record
// 7) by transfer 2; a purchase from the seller. Every tie holds.
void BuildLinked(TSpielDaten& data) {
    // Every base slot is first marked as having no location, so only slots 0 and 1 count as bases,
    // at locations 0 and 1.
    data.BaseLoc.fill(kNoLocation);
    data.BaseLoc[0] = 0;
    data.BaseLoc[1] = 1;
    data.CraftLoc.fill(kNoLocation);
    data.CraftSlot.fill(kNoLocation);
    // Craft k gets slot k and location 5 + k, that is 5 and 6. Craft 1 has home base -1 because it
    // is on its way by transfer 0.
    for (int k = 0; k < 2; ++k) {
        TCraftTeil* craft = data.Crafts.Append();
        data.CraftSlot[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
        data.CraftLoc[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(5 + k);
        craft->homeBase = k == 0 ? 0 : -1;
    }
    // The name has non-ASCII letters so the text test can check they come through. A soldier's
    // craft field holds the craft's location, so 5 puts him aboard craft 0.
    TSoldatTeil* aboard = data.Soldiers.Append("Jürgen Größer");
    aboard->base = 0;
    aboard->craft = 5;
    TSoldatTeil* moving = data.Soldiers.Append("Ann Weg");
    moving->base = kSoldierInTransfer;
    TAlienTeil* held = data.Aliens.Append();
    held->race = 1;
    held->record = 3;
    held->location = 0;
    TAlienTeil* transit = data.Aliens.Append();
    transit->race = 2;
    transit->record = 7;
    transit->location = kAlienInTransit;
    // Every transfer goes to base 1 with 5 hours left and quantity 1, so all four are still
    // running. The reference names what is carried: location 6 for the craft, soldier 1, alien
    // record 7, and 12 for the item.
    auto add = [&](std::uint8_t kind, std::int16_t reference, std::uint8_t origin) {
        TTransTeil* transfer = data.Transfers.Append();
        transfer->kind = kind;
        transfer->reference = reference;
        transfer->origin = origin;
        transfer->destination = 1;
        transfer->hours = 5;
        transfer->quantity = 1;
    };
    add(kTransferCraft, 6, 0);
    add(kTransferSoldier, 1, 0);
    add(kTransferLiveAlien, 7, 0);
    add(kTransferItem, 12, kFromSeller);
}

// Collects only the rules, for the size check, which runs before any index is compared.
std::vector<LinkRule> Rules(const std::vector<BrokenLink>& broken) {
    std::vector<LinkRule> rules;
    for (const auto& link : broken) rules.push_back(link.rule);
    return rules;
}

TEST(LinkTable, ConsistentDataBreaksNothing) {
    TSpielDaten data;
    BuildLinked(data);
    EXPECT_TRUE(CheckLinks(data).empty());
}

TEST(LinkTable, EachBrokenTieIsFoundWithItsRecords) {
    struct Case {
        const char* what;
        std::function<void(TSpielDaten&)> edit;
        std::vector<BrokenLink> expected;
    };
    const LinkRecord soldier0{LinkRecordKind::Soldier, 0};
    const LinkRecord soldier1{LinkRecordKind::Soldier, 1};
    const LinkRecord craft0{LinkRecordKind::Craft, 0};
    const LinkRecord craft1{LinkRecordKind::Craft, 1};
    // The record CheckLinks should report for transfer n. Its id is read from the data, because
    // ids differ from one data set to the next.
    auto transfer = [](const TSpielDaten& data, int n) {
        const TTransTeil* t = data.Transfers.Find(n);
        return LinkRecord{LinkRecordKind::Transfer, n, t->id};
    };
    auto location = [](int n) { return LinkRecord{LinkRecordKind::Location, n}; };
    // Transfer ids differ per data set: this stands for "a transfer", checked against the data.
    const LinkRecord anyTransfer{LinkRecordKind::Transfer, -1};
    // Each entry is the edit, then the findings in the order CheckLinks reports them. One edit can
    // break several ties: moving craft 1 onto location 5 gives three findings.
    const std::vector<Case> cases = {
        {"soldier transfer ended",
         [](TSpielDaten& d) { d.Transfers.Find(1)->hours = 0; },
         {{LinkRule::SoldierNotDelivered, {soldier1}}}},
        {"soldier delivered twice",
         [](TSpielDaten& d) {
             TTransTeil* again = d.Transfers.Append();
             CopyRecordFields(*again, *d.Transfers.Find(1));
         },
         {{LinkRule::SoldierDeliveredTwice, {soldier1, anyTransfer, anyTransfer}}}},
        {"soldier at a base still delivered",
         [](TSpielDaten& d) { d.Soldiers.Find(1)->base = 1; },
         {{LinkRule::SoldierTransferStray, {anyTransfer, soldier1}}}},
        {"dead soldier on a craft",
         [](TSpielDaten& d) { d.Soldiers.Find(0)->rank = kSoldierDead; },
         {{LinkRule::SoldierAwayOnCraft, {soldier0, location(5)}}}},
        {"soldier on the craft of another base",
         [](TSpielDaten& d) { d.Soldiers.Find(0)->base = 1; },
         {{LinkRule::SoldierCraftElsewhere, {soldier0, location(5)}}}},
        {"soldier on a removed craft",
         [](TSpielDaten& d) { d.Crafts.Find(0)->type = kCraftRemoved; },
         {{LinkRule::SoldierCraftElsewhere, {soldier0, location(5)}}}},
        {"soldier on a craft in transfer",
         [](TSpielDaten& d) { d.Soldiers.Find(0)->craft = 6; },
         {{LinkRule::SoldierCraftElsewhere, {soldier0, location(6)}}}},
        {"soldier at a slot without a base",
         [](TSpielDaten& d) {
             d.Soldiers.Find(0)->base = 4;
             d.Soldiers.Find(0)->craft = -1;
         },
         {{LinkRule::SoldierWithoutBase, {soldier0}}}},
        {"craft in transfer without transfer",
         [](TSpielDaten& d) { d.Transfers.Find(0)->hours = 0; },
         {{LinkRule::CraftNotDelivered, {craft1}}}},
        {"craft transfer names the wrong location",
         [](TSpielDaten& d) { d.Transfers.Find(0)->reference = 5; },
         {{LinkRule::CraftNotDelivered, {craft1}},
          {LinkRule::CraftTransferStray, {anyTransfer, location(5)}}}},
        {"two craft on one location",
         [](TSpielDaten& d) { d.CraftLoc[1] = 5; },
         {{LinkRule::CraftNotDelivered, {craft1}},
          {LinkRule::CraftTransferStray, {anyTransfer, location(6)}},
          {LinkRule::CraftsShareLocation, {craft1, craft0, location(5)}}}},
        {"craft home is no base",
         [](TSpielDaten& d) {
             // Soldier 0 leaves the craft, so that only the craft's own tie is reported, and not
             // his as well.
             d.Crafts.Find(0)->homeBase = 9;
             d.Soldiers.Find(0)->craft = -1;
         },
         {{LinkRule::CraftHomeNotBase, {craft0, location(9)}}}},
        {"alien in transit without transfer",
         [](TSpielDaten& d) { d.Transfers.Remove(2); },
         {{LinkRule::AlienNotDelivered, {{LinkRecordKind::Alien, 7}}}}},
        {"alien arrived but still delivered",
         [](TSpielDaten& d) { d.Aliens.Find(1)->location = 1; },
         {{LinkRule::AlienTransferStray, {anyTransfer, {LinkRecordKind::Alien, 7}}}}},
        {"alien held at no base",
         [](TSpielDaten& d) { d.Aliens.Find(0)->location = 3; },
         {{LinkRule::AlienLocationNotBase, {{LinkRecordKind::Alien, 3}, location(3)}}}},
        {"transfer to no base",
         [](TSpielDaten& d) { d.Transfers.Find(3)->destination = 2; },
         {{LinkRule::TransferDestinationNotBase, {anyTransfer, location(2)}}}},
        {"live alien bought from the seller",
         [](TSpielDaten& d) { d.Transfers.Find(2)->origin = kFromSeller; },
         {{LinkRule::TransferOriginNotBase, {anyTransfer, location(kFromSeller)}}}},
    };
    // The data is rebuilt for every case, so no edit carries over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSpielDaten data;
        BuildLinked(data);
        c.edit(data);
        const auto broken = CheckLinks(data);
        ASSERT_EQ(Rules(broken).size(), c.expected.size());
        for (std::size_t i = 0; i < broken.size(); ++i) {
            EXPECT_EQ(broken[i].rule, c.expected[i].rule);
            ASSERT_EQ(broken[i].records.size(), c.expected[i].records.size());
            for (std::size_t r = 0; r < broken[i].records.size(); ++r) {
                const LinkRecord& want = c.expected[i].records[r];
                const LinkRecord& got = broken[i].records[r];
                // For the anyTransfer placeholder, the found record must be a transfer equal to
                // the record the data holds at that number, which includes its id.
                if (want == anyTransfer) {
                    EXPECT_EQ(got.kind, LinkRecordKind::Transfer);
                    EXPECT_EQ(got, transfer(data, got.number));
                } else {
                    EXPECT_EQ(got, want);
                }
            }
        }
    }
}

// Neither an ended transfer nor a purchase ties a record. The bought craft's reference names its
// type, not a location, and its origin kFromSeller is no base, yet nothing is reported.
TEST(LinkTable, EndedTransfersAndPurchasesTieNothing) {
    TSpielDaten data;
    BuildLinked(data);
    // An ended transfer of a soldier at a base, and a bought craft naming its type.
    TTransTeil* ended = data.Transfers.Append();
    ended->kind = kTransferSoldier;
    ended->reference = 0;
    ended->destination = 1;
    TTransTeil* bought = data.Transfers.Append();
    bought->kind = kTransferCraft;
    bought->origin = kFromSeller;
    bought->destination = 0;
    bought->reference = 2;
    bought->hours = 30;
    EXPECT_TRUE(CheckLinks(data).empty());
}

// Moving alien record 3 to location 3 breaks one tie before the comparison, standing for a slot
// that was already broken when it loaded.
TEST(LinkTable, OnlyTiesThatHeldBeforeCountAsNewlyBroken) {
    TSpielDaten data;
    BuildLinked(data);
    data.Aliens.Find(0)->location = 3;  // broken already "at the load"
    const auto before = CheckLinks(data);
    ASSERT_EQ(before.size(), 1u);

    // The same tie broken another way is not new; a transfer removed before the broken one
    // shifts its position, but the tie is still told by the transfer's id.
    data.Aliens.Find(0)->location = 4;
    data.Transfers.Find(3)->destination = 2;
    const auto first = CheckLinks(data);
    data.Transfers.Remove(0);
    data.Transfers.Renumber();
    data.Transfers.Find(0)->hours = 5;
    data.Crafts.Find(1)->homeBase = 1;
    // Against first nothing is new: the alien's tie was broken before, and the transfer is matched
    // by its id although its position changed.
    const auto fresh = NewlyBrokenLinks(first, CheckLinks(data));
    EXPECT_TRUE(fresh.empty());

    // Against the load-time list, only the transfer to no base is new.
    const auto now = NewlyBrokenLinks(before, CheckLinks(data));
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].rule, LinkRule::TransferDestinationNotBase);
}

// Reads the whole shipped file as bytes, for ParseLanguageText.
std::string ReadDataFile(const char* name) {
    // A path, not a string sum: GCC 12 warns falsely about the sum's copy (-Warray-bounds).
    std::ifstream in(std::filesystem::path(VORLAN_DATA_DIR) / name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(LinkTable, TextsNameTheRecordsInBothLanguages) {
    TSpielDaten data;
    BuildLinked(data);
    // Breaks two ties: soldier 1 is left without a transfer, and alien record 3 is held at
    // location 3. broken[0] is then the soldier's finding and broken[1] the alien's.
    data.Transfers.Find(1)->hours = 0;
    data.Aliens.Find(0)->location = 3;
    const auto broken = CheckLinks(data);
    ASSERT_EQ(broken.size(), 2u);
    struct Language {
        const char* file;
        const char* soldier;
        const char* alien;
    };
    // The English soldier text is checked only as a prefix, using rfind at position 0. The alien's
    // record 3 is shown as number 4, while location 3 is shown as 3.
    for (const Language& language :
         {Language{"Language.txt",
                   "Soldat 'Jürgen Größer' ist im Transfer, aber kein Transfer bringt ihn an.",
                   "Alien Nr. 4 ist in keinem bestehenden Stützpunkt (Ort Nr. 3)."},
          Language{"English.txt", "Soldier 'Jürgen Größer' is in transfer, but no transfer",
                   "Alien no. 4 is at no existing base (Location no. 3)."}}) {
        SCOPED_TRACE(language.file);
        TextTables tables;
        ParseLanguageText(tables, ReadDataFile(language.file));
        // BrokenLinkText's output is converted from Windows-1252 back to UTF-8, so the name stored
        // in the data has to be in Windows-1252 as well.
        data.Soldiers.Find(1)->name = Utf8ToWindows1252("Jürgen Größer");
        const std::string soldier = Windows1252ToUtf8(BrokenLinkText(tables.Res, data, broken[0]));
        EXPECT_EQ(soldier.rfind(language.soldier, 0), 0u) << soldier;
        EXPECT_EQ(Windows1252ToUtf8(BrokenLinkText(tables.Res, data, broken[1])), language.alien);
    }
    // Every rule has its own text.
    TextTables tables;
    ParseLanguageText(tables, ReadDataFile("Language.txt"));
    for (int rule = 0; rule < kLinkRuleCount; ++rule) {
        const std::string text =
            BrokenLinkText(tables.Res, data, {static_cast<LinkRule>(rule), {}});
        EXPECT_EQ(text.find(tables.Res.prefix), std::string::npos) << rule << ": " << text;
    }
}

}  // namespace
}  // namespace vorlan
