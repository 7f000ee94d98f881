/*
 * Checks that the save's soldiers, craft, aliens and transfers refer to one another consistently,
 * and that the locations they name are base locations. CheckLinks runs four checks that append
 * BrokenLink entries to one vector, each entry holding a rule and the records it involves, and
 * then orders the entries by rule. NewlyBrokenLinks compares two such lists, matching entries by
 * rule and first record through SameTie, and keeps only the entries absent before. BrokenLinkText
 * turns one entry into text from the resource table, describing up to three of its records.
 */
#include "links/link_table.h"

#include <algorithm>
#include <array>

#include "links/craft_location.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

LinkRecord Soldier(std::int32_t number) {
    return {LinkRecordKind::Soldier, number};
}
LinkRecord Craft(std::int32_t position) {
    return {LinkRecordKind::Craft, position};
}
LinkRecord Alien(std::int32_t record) {
    return {LinkRecordKind::Alien, record};
}
// Only transfer records carry a third value, the transfer's id, which SameTie compares in place of
// the number.
LinkRecord Transfer(const TTransTeil& transfer) {
    return {LinkRecordKind::Transfer, transfer.number, transfer.id};
}
LinkRecord Location(std::int32_t location) {
    return {LinkRecordKind::Location, location};
}

bool IsLive(const TTransTeil& transfer) {
    // Every check below skips a transfer whose hours are 0 or less.
    return transfer.hours > 0;
}

bool IsBaseLocation(const TSpielDaten& data, int location) {
    // The range check must come first: the cast below would turn -1 into 255 and 259 into 3, and
    // either could match a base.
    if (location < 0 || location >= kLocations) return false;
    return std::find(data.BaseLoc.begin(), data.BaseLoc.end(),
                     static_cast<std::uint8_t>(location)) != data.BaseLoc.end();
}

bool IsAlive(const TSoldatTeil& soldier) {
    return soldier.rank != kSoldierDead;
}

bool CraftKept(const TCraftTeil& craft) {
    return craft.type != kCraftRemoved;
}

// A bought craft names its type, not a location record: it has no record of its own yet.
bool CarriesListedCraft(const TTransTeil& transfer) {
    return transfer.kind == kTransferCraft && transfer.origin != kFromSeller;
}

// Kinds the game buys or hires from the seller; a live alien is never bought.
bool MayComeFromSeller(std::uint8_t kind) {
    return kind != kTransferLiveAlien;
}

const TSoldatTeil* SoldierAt(const TSpielDaten& data, std::int32_t number) {
    for (const auto& soldier : data.Soldiers.Records()) {
        if (soldier->number == number) return soldier.get();
    }
    return nullptr;
}

const TAlienTeil* AlienAt(const TSpielDaten& data, std::int32_t record) {
    for (const auto& alien : data.Aliens.Records()) {
        if (alien->record == record) return alien.get();
    }
    return nullptr;
}

// The kept craft standing at a location record, or nullptr.
const TCraftTeil* CraftAt(const TSpielDaten& data, int location) {
    if (location < 0 || location >= kLocations) return nullptr;
    for (const auto& craft : data.Crafts.Records()) {
        // Removed craft are passed over, and the craft's number serves as its list position for
        // CraftLocationOf.
        if (CraftKept(*craft) && CraftLocationOf(data, craft->number) == location)
            return craft.get();
    }
    return nullptr;
}

// The live transfers of a kind whose reference is `reference` (for craft: from a base only).
std::vector<const TTransTeil*> Deliveries(const TSpielDaten& data, std::uint8_t kind,
                                          std::int32_t reference) {
    std::vector<const TTransTeil*> found;
    for (const auto& transfer : data.Transfers.Records()) {
        if (!IsLive(*transfer) || transfer->kind != kind || transfer->reference != reference)
            continue;
        if (kind == kTransferCraft && !CarriesListedCraft(*transfer)) continue;
        found.push_back(transfer.get());
    }
    return found;
}

// Adds the broken tie of a thing in transfer that not exactly one transfer delivers.
void CheckDelivery(std::vector<BrokenLink>& broken, const std::vector<const TTransTeil*>& found,
                   LinkRecord subject, LinkRule none, LinkRule twice) {
    // Exactly one delivery is the only accepted case. No delivery gives rule none with the subject
    // alone; two or more give rule twice with the subject followed by each transfer, so two
    // transfers make the records {subject, T1, T2}.
    if (found.size() == 1) return;
    if (found.empty()) {
        broken.push_back({none, {subject}});
        return;
    }
    BrokenLink link{twice, {subject}};
    for (const TTransTeil* transfer : found) link.records.push_back(Transfer(*transfer));
    broken.push_back(std::move(link));
}

void CheckSoldiers(const TSpielDaten& data, std::vector<BrokenLink>& broken) {
    for (const auto& soldier : data.Soldiers.Records()) {
        const LinkRecord self = Soldier(soldier->number);
        const bool inTransfer = soldier->base == kSoldierInTransfer;
        if (IsAlive(*soldier) && inTransfer) {
            CheckDelivery(broken, Deliveries(data, kTransferSoldier, soldier->number), self,
                          LinkRule::SoldierNotDelivered, LinkRule::SoldierDeliveredTwice);
        }
        const bool atBase = soldier->base >= 0 && soldier->base < kBaseSlots &&
                            data.BaseLoc[static_cast<std::size_t>(soldier->base)] != kNoLocation;
        // Dead soldiers and soldiers in transfer are never reported for lacking a base.
        if (IsAlive(*soldier) && !inTransfer && !atBase)
            broken.push_back({LinkRule::SoldierWithoutBase, {self}});
        // A negative craft value means the soldier is on no craft; any other value is a location
        // record, checked through CraftAt.
        if (soldier->craft < 0) continue;
        const LinkRecord place = Location(soldier->craft);
        if (!IsAlive(*soldier) || inTransfer) {
            broken.push_back({LinkRule::SoldierAwayOnCraft, {self, place}});
            continue;
        }
        // The craft must be kept, stand at that location, and have the location of the soldier's
        // base as its home. A soldier with no base always fails here, so such a soldier with a
        // craft gets both SoldierWithoutBase and SoldierCraftElsewhere.
        const TCraftTeil* craft = CraftAt(data, soldier->craft);
        const bool craftAtHome =
            craft != nullptr && atBase &&
            craft->homeBase == data.BaseLoc[static_cast<std::size_t>(soldier->base)];
        if (!craftAtHome) broken.push_back({LinkRule::SoldierCraftElsewhere, {self, place}});
    }
    for (const auto& transfer : data.Transfers.Records()) {
        // In the reverse pass, each live soldier transfer must name a soldier that exists, is
        // alive and is marked in transfer.
        if (!IsLive(*transfer) || transfer->kind != kTransferSoldier) continue;
        const TSoldatTeil* soldier = SoldierAt(data, transfer->reference);
        if (soldier == nullptr || !IsAlive(*soldier) || soldier->base != kSoldierInTransfer)
            broken.push_back({LinkRule::SoldierTransferStray,
                              {Transfer(*transfer), Soldier(transfer->reference)}});
    }
}

void CheckCraft(const TSpielDaten& data, std::vector<BrokenLink>& broken) {
    std::array<int, kLocations> holder{};
    holder.fill(-1);
    for (const auto& craft : data.Crafts.Records()) {
        const LinkRecord self = Craft(craft->number);
        const std::uint8_t location = CraftLocationOf(data, craft->number);
        if (location < kLocations) {
            int& first = holder[location];
            // Each later craft at a taken location is reported with the first one: craft 2 and 5
            // at location 40 give {Craft 5, Craft 2, Location 40}, and a third craft, 7, gives
            // {Craft 7, Craft 2, Location 40}.
            if (first >= 0) {
                broken.push_back(
                    {LinkRule::CraftsShareLocation, {self, Craft(first), Location(location)}});
            } else {
                first = craft->number;
            }
        }
        // The location clash above counts removed craft too; the checks below look only at kept
        // craft.
        if (!CraftKept(*craft)) continue;
        // A homeBase of -1 marks a craft in delivery, which is found through the transfers that
        // name its location as their reference.
        if (craft->homeBase == -1) {
            // A craft the files do not hold yet has no location a transfer could name.
            const auto found = location < kLocations ? Deliveries(data, kTransferCraft, location)
                                                     : std::vector<const TTransTeil*>{};
            CheckDelivery(broken, found, self, LinkRule::CraftNotDelivered,
                          LinkRule::CraftDeliveredTwice);
        } else if (!IsBaseLocation(data, craft->homeBase)) {
            broken.push_back({LinkRule::CraftHomeNotBase, {self, Location(craft->homeBase)}});
        }
    }
    for (const auto& transfer : data.Transfers.Records()) {
        if (!IsLive(*transfer) || !CarriesListedCraft(*transfer)) continue;
        const TCraftTeil* craft = CraftAt(data, transfer->reference);
        // A listed-craft transfer must point at a kept craft whose homeBase is -1. A location with
        // no kept craft, or a craft that has a home, makes the transfer stray.
        if (craft == nullptr || craft->homeBase != -1)
            broken.push_back({LinkRule::CraftTransferStray,
                              {Transfer(*transfer), Location(transfer->reference)}});
    }
}

void CheckAliens(const TSpielDaten& data, std::vector<BrokenLink>& broken) {
    for (const auto& alien : data.Aliens.Records()) {
        const LinkRecord self = Alien(alien->record);
        // An alien in transit must have exactly one live alien transfer naming its record; any
        // other alien must sit at a base location.
        if (alien->location == kAlienInTransit) {
            CheckDelivery(broken, Deliveries(data, kTransferLiveAlien, alien->record), self,
                          LinkRule::AlienNotDelivered, LinkRule::AlienDeliveredTwice);
        } else if (!IsBaseLocation(data, alien->location)) {
            broken.push_back({LinkRule::AlienLocationNotBase, {self, Location(alien->location)}});
        }
    }
    for (const auto& transfer : data.Transfers.Records()) {
        if (!IsLive(*transfer) || transfer->kind != kTransferLiveAlien) continue;
        const TAlienTeil* alien = AlienAt(data, transfer->reference);
        // In the reverse pass, each live alien transfer must name an existing alien that is in
        // transit.
        if (alien == nullptr || alien->location != kAlienInTransit)
            broken.push_back(
                {LinkRule::AlienTransferStray, {Transfer(*transfer), Alien(transfer->reference)}});
    }
}

void CheckTransfers(const TSpielDaten& data, std::vector<BrokenLink>& broken) {
    for (const auto& transfer : data.Transfers.Records()) {
        if (!IsLive(*transfer)) continue;
        if (!IsBaseLocation(data, transfer->destination))
            broken.push_back({LinkRule::TransferDestinationNotBase,
                              {Transfer(*transfer), Location(transfer->destination)}});
        // Only kinds that MayComeFromSeller allows may name the seller as origin; a live alien
        // transfer from the seller is instead checked as if its origin were a base location.
        const bool seller = transfer->origin == kFromSeller && MayComeFromSeller(transfer->kind);
        if (!seller && !IsBaseLocation(data, transfer->origin))
            broken.push_back({LinkRule::TransferOriginNotBase,
                              {Transfer(*transfer), Location(transfer->origin)}});
    }
}

// BrokenLinkText indexes this array by the rule's numeric value, so the entries must stay in
// LinkRule's order, one for one.
constexpr std::array<int, kLinkRuleCount> kRuleTexts = {
    kResLinkSoldierNotDelivered,        kResLinkSoldierDeliveredTwice, kResLinkSoldierTransferStray,
    kResLinkSoldierAwayOnCraft,         kResLinkSoldierCraftElsewhere, kResLinkSoldierWithoutBase,
    kResLinkCraftNotDelivered,          kResLinkCraftDeliveredTwice,   kResLinkCraftTransferStray,
    kResLinkCraftsShareLocation,        kResLinkCraftHomeNotBase,      kResLinkAlienNotDelivered,
    kResLinkAlienDeliveredTwice,        kResLinkAlienTransferStray,    kResLinkAlienLocationNotBase,
    kResLinkTransferDestinationNotBase, kResLinkTransferOriginNotBase,
};

std::string Entry(const TText& res, int number) {
    // GetTextFmt's result is computed on every call, whether GetTextOr uses it or not.
    return GetTextOr(res, number, GetTextFmt(res, number));
}

std::string Describe(const TText& res, const TSpielDaten& data, const LinkRecord& record) {
    // Records count from 0 and are shown from 1, widened to 64 bits so the +1 cannot overflow;
    // number 0 shows as 1.
    const std::int64_t shown = std::int64_t{record.number} + 1;
    switch (record.kind) {
        case LinkRecordKind::Soldier:
            if (const TSoldatTeil* soldier = SoldierAt(data, record.number))
                return FormatText(Entry(res, kResLinkSoldierWord), {soldier->name});
            return FormatText(Entry(res, kResLinkUnknownSoldierWord), {shown});
        case LinkRecordKind::Craft:
            return FormatText(Entry(res, kResLinkCraftWord), {shown});
        case LinkRecordKind::Alien:
            return FormatText(Entry(res, kResLinkAlienWord), {shown});
        case LinkRecordKind::Transfer:
            return FormatText(Entry(res, kResLinkTransferWord), {shown});
        case LinkRecordKind::Location:
            // Locations are shown as stored, without the +1, so location 40 shows as 40.
            return FormatText(Entry(res, kResLinkLocationWord), {std::int64_t{record.number}});
    }
    return {};
}

}  // namespace

std::vector<BrokenLink> CheckLinks(const TSpielDaten& data) {
    std::vector<BrokenLink> broken;
    CheckSoldiers(data, broken);
    CheckCraft(data, broken);
    CheckAliens(data, broken);
    CheckTransfers(data, broken);
    // stable_sort groups the ties by rule and keeps, within one rule, the order in which the
    // checks appended them.
    std::stable_sort(broken.begin(), broken.end(),
                     [](const BrokenLink& a, const BrokenLink& b) { return a.rule < b.rule; });
    return broken;
}

bool SameTie(const BrokenLink& a, const BrokenLink& b) {
    // A tie without records never matches, not even itself.
    if (a.rule != b.rule || a.records.empty() || b.records.empty()) return false;
    const LinkRecord& x = a.records.front();
    const LinkRecord& y = b.records.front();
    if (x.kind != y.kind) return false;
    // Only the rule and the first record count, so two CraftsShareLocation ties for craft 5 match
    // even when the other craft differs.
    return x.kind == LinkRecordKind::Transfer ? x.transfer == y.transfer : x.number == y.number;
}

std::vector<BrokenLink> NewlyBrokenLinks(const std::vector<BrokenLink>& before,
                                         const std::vector<BrokenLink>& now) {
    std::vector<BrokenLink> fresh;
    for (const BrokenLink& link : now) {
        // held is true when no earlier tie matches; each such tie in now is kept, duplicates in
        // now included.
        const bool held = std::none_of(before.begin(), before.end(),
                                       [&](const BrokenLink& old) { return SameTie(old, link); });
        if (held) fresh.push_back(link);
    }
    return fresh;
}

std::string BrokenLinkText(const TText& res, const TSpielDaten& data, const BrokenLink& link) {
    // Each text names up to three records; a tie with fewer leaves the rest empty.
    std::array<std::string, 3> words;
    // Records past the third are not shown: a craft delivered by three transfers has four records,
    // and the text names only the craft and the first two transfers.
    for (std::size_t i = 0; i < words.size() && i < link.records.size(); ++i)
        words[i] = Describe(res, data, link.records[i]);
    return FormatText(Entry(res, kRuleTexts[static_cast<std::size_t>(link.rule)]),
                      {words[0], words[1], words[2]});
}

}  // namespace vorlan
