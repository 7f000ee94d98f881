#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/spiel_daten.h"
#include "text/text_table.h"

namespace vorlan {

// Soldiers, craft and live aliens are tied to TRANSFER.DAT, to LOC.DAT and to each other. The
// games load a save whose files contradict each other without a word and simply lose what the
// contradiction names, so every tie is stated here once and checked against whole data sets.
// A transfer is live while it has hours left: one with 0 hours is dropped at the next save.
enum class LinkRule {
    // An alive soldier in transfer is delivered by exactly one live soldier transfer.
    SoldierNotDelivered,
    SoldierDeliveredTwice,
    // A live soldier transfer names an alive soldier in transfer.
    SoldierTransferStray,
    // A soldier in transfer, or dead, sits on no craft.
    SoldierAwayOnCraft,
    // A soldier's craft is a craft at the soldier's own base.
    SoldierCraftElsewhere,
    // An alive soldier is at an existing base or in transfer.
    SoldierWithoutBase,
    // A craft in transfer is carried by exactly one live craft transfer naming its location.
    CraftNotDelivered,
    CraftDeliveredTwice,
    // A live craft transfer from a base names the location of a craft in transfer.
    CraftTransferStray,
    // No two craft share a LOC.DAT record.
    CraftsShareLocation,
    // A craft not in transfer has an existing base as its home.
    CraftHomeNotBase,
    // A live alien in transit is delivered by exactly one live alien transfer naming its record.
    AlienNotDelivered,
    AlienDeliveredTwice,
    // A live alien transfer names an alien in transit.
    AlienTransferStray,
    // A live alien is held at an existing base, or is in transit.
    AlienLocationNotBase,
    // A live transfer goes to an existing base ...
    TransferDestinationNotBase,
    // ... and comes from one, or from the seller where the kind can be bought.
    TransferOriginNotBase,
};
inline constexpr int kLinkRuleCount = static_cast<int>(LinkRule::TransferOriginNotBase) + 1;

// The records a broken tie involves.
enum class LinkRecordKind { Soldier, Craft, Alien, Transfer, Location };

struct LinkRecord {
    LinkRecordKind kind = LinkRecordKind::Soldier;
    // Soldier: its SOLDIER.DAT record; craft: its list position; alien: its ASTORE.DAT record;
    // transfer: its list position; location: the LOC.DAT record.
    std::int32_t number = 0;
    // For a transfer, its id: positions move when transfers are removed, the id does not.
    TransferId transfer = kNoTransfer;

    bool operator==(const LinkRecord&) const = default;
};

// One broken tie. The first record is the one the rule is about; a tie is told apart from
// another by its rule and that record.
struct BrokenLink {
    LinkRule rule = LinkRule::SoldierNotDelivered;
    std::vector<LinkRecord> records;

    bool operator==(const BrokenLink&) const = default;
};

// Every tie the data set breaks, ordered by rule and then by record.
std::vector<BrokenLink> CheckLinks(const TSpielDaten& data);

// Whether two broken ties are the same tie: same rule, about the same record.
bool SameTie(const BrokenLink& a, const BrokenLink& b);

// The ties of `now` that `before` does not break: what edits broke since `before` was taken.
std::vector<BrokenLink> NewlyBrokenLinks(const std::vector<BrokenLink>& before,
                                         const std::vector<BrokenLink>& now);

// ResTable entries: one text per rule, in the order of LinkRule, then the words that name the
// records in those texts.
inline constexpr int kResLinkSoldierNotDelivered = 109;
inline constexpr int kResLinkSoldierDeliveredTwice = 110;
inline constexpr int kResLinkSoldierTransferStray = 111;
inline constexpr int kResLinkSoldierAwayOnCraft = 112;
inline constexpr int kResLinkSoldierCraftElsewhere = 113;
inline constexpr int kResLinkSoldierWithoutBase = 114;
inline constexpr int kResLinkCraftNotDelivered = 115;
inline constexpr int kResLinkCraftDeliveredTwice = 116;
inline constexpr int kResLinkCraftTransferStray = 117;
inline constexpr int kResLinkCraftsShareLocation = 118;
inline constexpr int kResLinkCraftHomeNotBase = 119;
inline constexpr int kResLinkAlienNotDelivered = 120;
inline constexpr int kResLinkAlienDeliveredTwice = 121;
inline constexpr int kResLinkAlienTransferStray = 122;
inline constexpr int kResLinkAlienLocationNotBase = 123;
inline constexpr int kResLinkTransferDestinationNotBase = 124;
inline constexpr int kResLinkTransferOriginNotBase = 125;
inline constexpr int kResLinkSoldierWord = 126;
inline constexpr int kResLinkUnknownSoldierWord = 127;
inline constexpr int kResLinkCraftWord = 128;
inline constexpr int kResLinkAlienWord = 129;
inline constexpr int kResLinkTransferWord = 130;
inline constexpr int kResLinkLocationWord = 131;

// The text of a broken tie, from the ResTable the session holds (German or English): the rule's
// entry with the records it names, each described by its word ("Soldat 'Name'", "Transfer
// Nr. 3", ...). Names are taken from `data`, the data set the tie was found in.
std::string BrokenLinkText(const TText& res, const TSpielDaten& data, const BrokenLink& link);

}  // namespace vorlan
