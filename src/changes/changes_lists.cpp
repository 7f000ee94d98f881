/*
 * Compares the soldier, craft, alien and transfer lists of two data sets. For every record added
 * or removed, and for every field that differs, it appends a DataChange to the Comparer. Soldiers,
 * crafts and aliens are paired by record number up to the longer list, and a pair that is equal
 * costs one comparison. Transfers are paired by id when the two lists share any id, and by number
 * otherwise; a second pass reports the unmatched held transfers of `after` as added. Each field is
 * named by a caption, resource or data-table entry, some of them shifted by c.game. Its dump path
 * joins the ScopeOf path with the Key.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "changes/change_scope.h"
#include "craft/craft_edit.h"
#include "model/alien_record.h"
#include "model/craft_record.h"
#include "model/soldier_record.h"
#include "session/session.h"
#include "soldiers/soldier_edit.h"

namespace vorlan {

namespace {

constexpr int kResNoCraftText = 15;
constexpr int kResSellerText = 16;
constexpr int kResLiveAlienText = 47;
constexpr int kResInitialHeading = 86;
constexpr int kResGainHeading = 87;
// The soldier tab's caption of the transfer mark.
constexpr int kInTransferCaption = 146;

// The soldier tab's rows of values: the value, its gain (-1 for none) and the row's caption.
struct ValueRow {
    int initial;
    int gain;
    int caption;
};
// Rows follow the soldier tab's order, not the order of the stat indices. A row whose gain is -1
// compares only its value.
constexpr std::array<ValueRow, 10> kValueRows = {{
    {0, 10, 119},
    {2, 12, 120},
    {1, 11, 121},
    {kBraveryStat, kBraveryGainStat, 122},
    {3, 13, 123},
    {5, 15, 124},
    {6, 16, 125},
    {4, 14, 126},
    {7, -1, 127},
    {8, -1, 128},
}};

// Example: At("soldiers", 3) gives soldiers[3].
std::string At(const char* list, int position) {
    return std::string(list) + "[" + std::to_string(position) + "]";
}

// The lists keep every record at its number, so a record's number is its place in the dump.
template <class Record>
ChangeScope ScopeOf(int tab, int number, const Record* was, const Record* is, const char* list,
                    ChangeName name) {
    // A side that lacks the record gets an empty path, and Joined then yields only the key for
    // that side.
    return {tab, number, std::move(name), was ? At(list, was->number) : "",
            is ? At(list, is->number) : ""};
}

ChangeValue SoldierBase(const TSpielDaten& data, const TSoldatTeil& soldier) {
    // The transfer mark is checked first; then the base name is read from the same data set as the
    // soldier; anything else stays a bare number.
    if (soldier.base == kSoldierInTransfer) return Named(soldier.base, Caption(kInTransferCaption));
    if (const TBasisTeil* base = data.Bases.Find(soldier.base))
        return Named(soldier.base, Text(base->name));
    return Number(soldier.base);
}

void CompareSoldier(Comparer& c, const ChangeScope& scope, const TSoldatTeil& b,
                    const TSoldatTeil& a) {
    // Data texts move by 20 per game. With game 1, rank 2 is named by Data 431 + 20 + 2 = 453, and
    // rank -1 by Data 450.
    const int shift = 20 * c.game;
    const auto rank = [shift](const TSoldatTeil& s) {
        return s.rank >= -1 && s.rank < kSoldierRankItems - 1
                   ? Named(s.rank, Data(431 + shift + s.rank))
                   : Number(s.rank);
    };
    const auto armour = [shift](const TSoldatTeil& s) {
        return s.armour < kSoldierArmourItems ? Named(s.armour, Data(437 + shift + s.armour))
                                              : Number(s.armour);
    };
    const auto craft = [](const TSoldatTeil& s) {
        // Only a negative craft gets a name; any other value stays a number.
        return s.craft < 0 ? Named(s.craft, Res(kResNoCraftText)) : Number(s.craft);
    };
    c.Field(scope, Caption(111), "name", TextValue(b.name), TextValue(a.name));
    c.Field(scope, Caption(112), "rank", rank(b), rank(a));
    c.Field(scope, Caption(113), "armour", armour(b), armour(a));
    c.Field(scope, Caption(114), "base", SoldierBase(c.before, b), SoldierBase(c.after, a));
    c.Field(scope, Caption(115), "craft", craft(b), craft(a));
    c.Field(scope, Caption(116), "kills", Number(b.kills), Number(a.kills));
    c.Field(scope, Caption(117), "missions", Number(b.missions), Number(a.missions));
    c.Field(scope, Caption(118), "recovery", Number(b.recovery), Number(a.recovery));
    c.Field(scope, Caption(147), "psiTraining", Flag(b.psiTraining != 0), Flag(a.psiTraining != 0));
    c.Field(scope, Res(kResChangeGender), "gender", Number(b.gender), Number(a.gender));
    c.Field(scope, Res(kResChangeLook), "look", Number(b.look), Number(a.look));
    for (const ValueRow& row : kValueRows) {
        // Each row compares its value and, when the gain is not negative, its gain. Both go under
        // the row's caption, with the initial or gain heading as the part. For example, row {0,
        // 10, 119} yields stats[0] and stats[10].
        for (const auto& [stat, heading] :
             {std::pair{row.initial, kResInitialHeading}, std::pair{row.gain, kResGainHeading}}) {
            if (stat < 0) continue;
            const auto k = static_cast<std::size_t>(stat);
            c.Field(scope, Caption(row.caption), Res(heading), Key("stats", stat),
                    Number(b.stats[k]), Number(a.stats[k]));
        }
    }
}

// A craft added since the data set `before` was taken stands there as a placeholder; a craft the
// player removed keeps its record with the removal mark until the save.
bool CraftHeld(const TCraftTeil* craft, bool asBefore) {
    // In `before`, a placeholder or a removed craft counts as absent; in `after`, only the removal
    // mark does. A craft added and then removed is therefore absent on both sides and produces no
    // change.
    if (craft == nullptr) return false;
    return asBefore ? !craft->placeholder && craft->type != kCraftRemoved
                    : craft->type != kCraftRemoved;
}

ChangeName CraftName(int game, const TCraftTeil& craft) {
    // A type out of range names the craft by its number alone. Otherwise the name is the type text
    // at 197 + 6 per game, followed by " - " and the number.
    if (craft.type < 0 || craft.type >= kCraftTypes) return Text(std::to_string(craft.craftNumber));
    return Data(197 + 6 * game + craft.type, " - " + std::to_string(craft.craftNumber));
}

void CompareCraft(Comparer& c, const ChangeScope& scope, const TCraftTeil& b, const TCraftTeil& a) {
    const int shift = 6 * c.game;
    const auto type = [shift](const TCraftTeil& craft) {
        return craft.type >= 0 && craft.type < kCraftTypes
                   ? Named(craft.type, Data(197 + shift + craft.type))
                   : Number(craft.type);
    };
    const auto status = [shift](const TCraftTeil& craft) {
        // Any status above 5 shares the text of 5; a negative status stays a number.
        return craft.status >= 0
                   ? Named(craft.status, Data(203 + shift + std::min<int>(craft.status, 5)))
                   : Number(craft.status);
    };
    const auto weapon = [&c](std::int8_t w) {
        // Weapon -1 is named too, by Data 415 + 20 * game.
        return w >= -1 && w < kCraftWeapons ? Named(w, Data(416 + 20 * c.game + w)) : Number(w);
    };
    const auto home = [](const TSpielDaten& data, const TCraftTeil& craft) {
        // A negative home base is named with the transfer caption; any other value is looked up in
        // LOC.DAT of the same data set.
        return craft.homeBase < 0 ? Named(craft.homeBase, Caption(kInTransferCaption))
                                  : BaseAt(data, craft.homeBase);
    };
    c.Field(scope, Caption(249), "type", type(b), type(a));
    c.Field(scope, Res(kResChangeCraftNumber), "number", Number(b.craftNumber),
            Number(a.craftNumber));
    c.Field(scope, Caption(250), "homeBase", home(c.before, b), home(c.after, a));
    c.Field(scope, Caption(251), "fuel", Number(b.fuel), Number(a.fuel));
    c.Field(scope, Caption(252), "damage", Number(b.damage), Number(a.damage));
    c.Field(scope, Caption(272), Key("weapons", 0), weapon(b.weapon1), weapon(a.weapon1));
    c.Field(scope, Caption(253), Key("ammo", 0), Number(b.ammo1), Number(a.ammo1));
    c.Field(scope, Caption(273), Key("weapons", 1), weapon(b.weapon2), weapon(a.weapon2));
    c.Field(scope, Caption(254), Key("ammo", 1), Number(b.ammo2), Number(a.ammo2));
    c.Field(scope, Caption(255), "status", status(b), status(a));
    // The number of rows comes from c.game, and the same rows are read from both records.
    for (int row = 0; row < CraftStoresRows(c.game); ++row) {
        const auto k = static_cast<std::size_t>(row);
        c.Field(scope, Data(449 + 20 * c.game + row), Key("stores", row), Number(b.stores[k]),
                Number(a.stores[k]));
    }
}

ChangeValue AlienRace(std::uint8_t race) {
    // Races 1..kAlienRaces are named by Data 20 onwards; 0 and larger values stay numbers.
    return race >= 1 && race <= kAlienRaces ? Named(race, Data(19 + race)) : Number(race);
}

ChangeValue AlienLocation(const TSpielDaten& data, std::uint8_t location) {
    return location == kAlienInTransit ? Named(location, Res(kResLiveAlienText))
                                       : BaseAt(data, location);
}

ChangeName TransferName(int game, const TTransTeil& transfer) {
    if (transfer.kind <= kTransferEngineers) return Data(209 + 6 * game + transfer.kind);
    return Res(kResLiveAlienText);
}

ChangeValue TransferEnd(const TSpielDaten& data, std::uint8_t location) {
    return location == kFromSeller ? Named(location, Res(kResSellerText)) : BaseAt(data, location);
}

void CompareTransfer(Comparer& c, const ChangeScope& scope, const TTransTeil& b,
                     const TTransTeil& a) {
    const auto kind = [&c](const TTransTeil& t) { return Named(t.kind, TransferName(c.game, t)); };
    c.Field(scope, Caption(185), "kind", kind(b), kind(a));
    c.Field(scope, Caption(180), "reference", Number(b.reference), Number(a.reference));
    c.Field(scope, Caption(181), "origin", TransferEnd(c.before, b.origin),
            TransferEnd(c.after, a.origin));
    c.Field(scope, Caption(182), "destination", TransferEnd(c.before, b.destination),
            TransferEnd(c.after, a.destination));
    c.Field(scope, Caption(183), "quantity", Number(b.quantity), Number(a.quantity));
    c.Field(scope, Caption(184), "hours", Number(b.hours), Number(a.hours));
}

// The transfer of `after` that stands for `was`: the one with its id where the data sets share
// ids (the edited data and the data as loaded), else the one at its place.
const TTransTeil* MatchingTransfer(const TTrans& after, const TTransTeil& was, bool byId) {
    // By id, this is a linear scan for the first transfer with the same id, giving null if none
    // matches. Otherwise it is the record of `after` at was's number.
    if (!byId) return after.Find(was.number);
    for (const auto& transfer : after.Records())
        if (transfer->id == was.id) return transfer.get();
    return nullptr;
}

// A transfer the player ended, and the stand-in of one added since `before` was taken, have no
// hours left; one the game delivered is kept at 0 hours in the file and is still listed.
bool TransferHeld(const TTransTeil* transfer) {
    // A transfer with no hours left counts as present only if the file stores it at zero hours.
    return transfer != nullptr && (transfer->hours > 0 || transfer->zeroInFile);
}

bool SharesIds(const TTrans& before, const TTrans& after) {
    // One shared id is enough to switch all pairing to ids. The check is quadratic in the lengths
    // of the two lists.
    for (const auto& was : before.Records())
        for (const auto& is : after.Records())
            if (was->id == is->id) return true;
    return false;
}

}  // namespace

void CompareSoldiers(Comparer& c) {
    const int count = std::max(c.before.Soldiers.Count(), c.after.Soldiers.Count());
    for (int number = 0; number < count; ++number) {
        // Find gives null past the end of either list, so records beyond the shorter list count as
        // added or removed.
        const TSoldatTeil* b = c.before.Soldiers.Find(number);
        const TSoldatTeil* a = c.after.Soldiers.Find(number);
        // Most records are untouched: an equal one costs one comparison.
        if (b != nullptr && a != nullptr && *b == *a) continue;
        const ChangeScope scope =
            ScopeOf(kTabSoldier, number, b, a, "soldiers", Text((a != nullptr ? a : b)->name));
        // Presence returns true only when both records exist, so both dereferences are valid.
        if (c.Presence(scope, b != nullptr, a != nullptr)) CompareSoldier(c, scope, *b, *a);
    }
}

void CompareCrafts(Comparer& c) {
    const int count = std::max(c.before.Crafts.Count(), c.after.Crafts.Count());
    for (int number = 0; number < count; ++number) {
        const TCraftTeil* b = c.before.Crafts.Find(number);
        const TCraftTeil* a = c.after.Crafts.Find(number);
        if (b != nullptr && a != nullptr && *b == *a) continue;
        const bool inBefore = CraftHeld(b, true);
        const bool inAfter = CraftHeld(a, false);
        // A removed craft is named by what it was.
        const TCraftTeil& named = inAfter ? *a : inBefore ? *b : *(a != nullptr ? a : b);
        const ChangeScope scope =
            ScopeOf(kTabFighter, number, inBefore ? b : nullptr, inAfter ? a : nullptr, "crafts",
                    CraftName(c.game, named));
        // Presence returns true only when both sides hold the craft, so neither pointer is null.
        if (c.Presence(scope, inBefore, inAfter)) CompareCraft(c, scope, *b, *a);
    }
}

void CompareAliens(Comparer& c) {
    const int count = std::max(c.before.Aliens.Count(), c.after.Aliens.Count());
    for (int number = 0; number < count; ++number) {
        const TAlienTeil* b = c.before.Aliens.Find(number);
        const TAlienTeil* a = c.after.Aliens.Find(number);
        if (b != nullptr && a != nullptr && *b == *a) continue;
        // Race 0 marks an empty record.
        const bool inBefore = b != nullptr && b->race != 0;
        const bool inAfter = a != nullptr && a->race != 0;
        // Same order as for crafts: `after` if it holds the alien, else `before`, else whichever
        // record exists.
        const TAlienTeil& named = *(inAfter ? a : inBefore ? b : a != nullptr ? a : b);
        const ChangeScope scope =
            ScopeOf(kTabKlimazelle, number, inBefore ? b : nullptr, inAfter ? a : nullptr, "aliens",
                    AlienRace(named.race).name);
        if (!c.Presence(scope, inBefore, inAfter)) continue;
        c.Field(scope, Caption(169), "race", AlienRace(b->race), AlienRace(a->race));
        const auto rank = [](std::uint8_t r) {
            return r >= 1 && r <= kAlienRanks ? Named(r, Data(31 + r)) : Number(r);
        };
        c.Field(scope, Caption(170), "rank", rank(b->rank), rank(a->rank));
        c.Field(scope, Caption(171), "location", AlienLocation(c.before, b->location),
                AlienLocation(c.after, a->location));
    }
}

void CompareTransfers(Comparer& c) {
    const bool byId = SharesIds(c.before.Transfers, c.after.Transfers);
    // Indexed by record number, so every number in `after` must be below its Count().
    std::vector<bool> matched(static_cast<std::size_t>(c.after.Transfers.Count()), false);
    for (const auto& was : c.before.Transfers.Records()) {
        const TTransTeil* is = MatchingTransfer(c.after.Transfers, *was, byId);
        if (is != nullptr) matched[static_cast<std::size_t>(is->number)] = true;
        // When a match exists, the scope takes the number from `after`, so the tab selects the
        // transfer where it now stands.
        const int number = is != nullptr ? is->number : was->number;
        const bool inBefore = TransferHeld(was.get());
        const bool inAfter = TransferHeld(is);
        const ChangeScope scope =
            ScopeOf(kTabTransfer, number, inBefore ? was.get() : nullptr, inAfter ? is : nullptr,
                    "transfers", TransferName(c.game, is != nullptr ? *is : *was));
        // Presence runs before the equality check, because a transfer held on one side only must
        // still be reported. Fields are compared only when both sides hold it and the records
        // differ.
        if (c.Presence(scope, inBefore, inAfter) && !(*was == *is))
            CompareTransfer(c, scope, *was, *is);
    }
    for (const auto& is : c.after.Transfers.Records()) {
        // The second pass reports each held transfer of `after` that no record of `before` was
        // paired with as added.
        if (matched[static_cast<std::size_t>(is->number)] || !TransferHeld(is.get())) continue;
        c.Presence(ScopeOf<TTransTeil>(kTabTransfer, is->number, nullptr, is.get(), "transfers",
                                       TransferName(c.game, *is)),
                   false, true);
    }
}

}  // namespace vorlan
