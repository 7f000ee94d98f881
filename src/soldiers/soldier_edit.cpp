/*
 * Applies the soldier tab's edits to soldier records while keeping them consistent with bases,
 * crafts and transfers. A form filled by SoldierFormOf comes back through AcceptSoldier, which
 * clamps every value. It moves the soldier between bases or transfers, then settles death, revival
 * and craft in a fixed order. Random fills draw values within per-entry bounds and then enforce
 * the stat sums. Adding, copying, marking dead and restoring all use the same settling helpers,
 * and each marks the session modified.
 */
#include "soldiers/soldier_edit.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "bases/base_list.h"
#include "craft/craft_edit.h"
#include "links/craft_location.h"
#include "links/transfer_links.h"
#include "session/session.h"
#include "soldiers/soldier_file.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "transfers/transfer_file.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

constexpr int kSoldierNameFormat = 10;  // ResTable
constexpr int kCopied = 25;             // ResTable
constexpr int kNoCopyTarget = 26;       // ResTable
constexpr int kNoDeadSoldier = 29;      // ResTable
constexpr int kCannotAppend = 4;        // ErrorTable
constexpr int kTransfersNoun = 8;       // ErrorTable
constexpr int kSoldiersNoun = 9;        // ErrorTable
constexpr int kFullListTitle = 22;      // ErrorTable

// Both limits are inclusive, as in std::clamp.
int Clamp(int value, int low, int high) {
    return std::clamp(value, low, high);
}

// Text that does not parse as a decimal keeps the old value, so an empty or garbled field changes
// nothing.
int NumberOr(std::string_view text, int old) {
    return ParseDecimal(text).value_or(old);
}

// A bravery value in whole tens, rounded toward zero as the integer division does.
int Tens(int value) {
    // Example: 47 gives 40, and -5 gives 0, because the division truncates toward zero.
    return value / 10 * 10;
}

// Narrowing to eight bits: callers clamp first, since a value above 255 would wrap.
std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// A transfer whose origin equals its destination is recorded as coming from kFromSeller instead.
// Every soldier transfer made here arrives after one hour and carries one soldier, referenced by
// his number.
void FillSoldierTransfer(TTransTeil& transfer, const TSpielDaten& data, const TSoldatTeil& soldier,
                         std::uint8_t destination) {
    const std::uint8_t origin = data.BaseLoc[static_cast<std::size_t>(soldier.base)];
    transfer.origin = origin == destination ? kFromSeller : origin;
    transfer.destination = destination;
    transfer.hours = 1;
    transfer.kind = kTransferSoldier;
    transfer.quantity = 1;
    transfer.reference = static_cast<std::int16_t>(soldier.number);
}

// Base and transfer of "Übernehmen" for the chosen base slot; whether a transfer changed.
bool TakeBaseAndTransfer(Session& session, TSoldatTeil& soldier, int slot, bool inTransfer) {
    // The destination is the location of the chosen slot in BaseLoc, not the slot number itself.
    TSpielDaten& data = session.CurrentData;
    const std::uint8_t destination = data.BaseLoc[static_cast<std::size_t>(slot)];
    TTransTeil* linked = FindTransfer(data.Transfers, soldier.transfer);
    // A soldier already on his way either gets his transfer retargeted, or he arrives at the slot
    // at once and the transfer is ended. If his transfer cannot be found, nothing changes and
    // false is returned.
    if (soldier.base == kSoldierInTransfer) {
        if (linked == nullptr) return false;
        if (inTransfer) {
            linked->destination = destination;
            soldier.moveDestination = destination;
        } else {
            soldier.base = static_cast<std::int8_t>(slot);
            soldier.moveDestination = 0;
            EndTransfer(*linked);
        }
        return true;
    }
    // A soldier at a base who stays out of transfer just changes base, which touches no transfer.
    if (!inTransfer) {
        soldier.base = static_cast<std::int8_t>(slot);
        return false;
    }
    // A transfer ended earlier in this session runs again rather than a second one being made.
    if (linked != nullptr) {
        FillSoldierTransfer(*linked, data, soldier, destination);
    } else {
        TTransTeil fields;
        FillSoldierTransfer(fields, data, soldier, destination);
        linked = MakeTransfer(data, session.OriginalData, fields);
        // If no transfer can be appended, the soldier is left at his base, unchanged, and the
        // player is told.
        if (linked == nullptr) {
            session.dialogs.Message(GetTextFmt(*session.ErrorTable, kCannotAppend,
                                               GetTextFmt(*session.ErrorTable, kTransfersNoun)));
            return false;
        }
        soldier.transfer = linked->id;
    }
    soldier.base = kSoldierInTransfer;
    soldier.moveDestination = destination;
    return true;
}

// The stats before kBraveryStat are clamped to 0..kMostStat. The first seven gains are capped so
// that stat plus gain never passes kMostStat. Bravery and its gain are kept in tens, with their
// sum at most kMostBraverySum. The base value is set before its gain, because the gain's cap
// depends on it.
void TakeValues(TSoldatTeil& soldier, const SoldierForm& form) {
    auto& stats = soldier.stats;
    for (int i = 0; i < kBraveryStat; ++i) {
        const auto at = static_cast<std::size_t>(i);
        stats[at] = Byte(Clamp(NumberOr(form.values[at], stats[at]), 0, kMostStat));
    }
    for (int i = 0; i < 7; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const auto gain = at + kGainOffset;
        // A negative gain becomes 0 before the cap is applied.
        const int v = std::max(NumberOr(form.values[gain], stats[gain]), 0);
        stats[gain] = Byte(std::min(v, kMostStat - stats[at]));
    }
    const int bravery =
        Clamp(Tens(NumberOr(form.values[kBraveryStat], stats[kBraveryStat])), 0, kMostBravery);
    stats[kBraveryStat] = Byte(bravery);
    const int gain =
        std::max(Tens(NumberOr(form.values[kBraveryGainStat], stats[kBraveryGainStat])), 0);
    stats[kBraveryGainStat] = Byte(std::min(gain, kMostBraverySum - bravery));
}

// The limits every value of a soldier keeps after a draw.
void LimitSums(TSoldatTeil& soldier) {
    // Example: a bravery drawn as 57 becomes 50, and a gain that pushes a stat past kMostStat is
    // cut to what is left.
    auto& stats = soldier.stats;
    stats[kBraveryStat] = Byte(std::min(Tens(stats[kBraveryStat]), kMostBravery));
    stats[kBraveryGainStat] = Byte(Tens(stats[kBraveryGainStat]));
    for (std::size_t i = 0; i < kBraveryStat; ++i) {
        if (stats[i] + stats[i + kGainOffset] > kMostStat)
            stats[i + kGainOffset] = Byte(kMostStat - stats[i]);
    }
    if (stats[kBraveryStat] + stats[kBraveryGainStat] > kMostBraverySum)
        stats[kBraveryGainStat] = Byte(kMostBraverySum - stats[kBraveryStat]);
}

// Example: bound {50, 11} gives 50 plus random() % 11, so 50..60. A width of 0 or less always
// gives the minimum.
int Draw(const RandomBound& bound, RandomSource& random) {
    if (bound.width <= 0) return bound.minimum;
    return bound.minimum + static_cast<int>(random() % static_cast<std::uint32_t>(bound.width));
}

void DrawValues(TSoldatTeil& soldier, const RandomBounds& bounds, const RandomFill& fill,
                RandomSource& random) {
    // With allValues every drawn entry is replaced, uncapped until LimitSums. Otherwise only the
    // entries enabled in the fill are drawn, and each is capped at kMostStat.
    for (int entry = 0; entry < kSoldierStats; ++entry) {
        const auto at = static_cast<std::size_t>(entry);
        if (!IsDrawnStat(entry)) continue;
        if (fill.allValues) {
            soldier.stats[at] = Byte(Draw(bounds[at], random));
        } else if (fill.enabled[at]) {
            soldier.stats[at] = Byte(std::min(Draw(bounds[at], random), kMostStat));
        }
    }
    LimitSums(soldier);
}

// The defaults of a soldier added or taken over, at the first base there is.
void ResetRecruit(Session& session, TSoldatTeil& soldier) {
    // A soldier taken over from the dead must not still be on its way somewhere.
    if (TTransTeil* transfer = FindTransfer(session.CurrentData.Transfers, soldier.transfer))
        EndTransfer(*transfer);
    soldier.craft = -1;
    soldier.rank = 0;
    soldier.armour = 0;
    // The first base in BaseOrder; callers make sure that at least one base exists.
    soldier.base = static_cast<std::int8_t>(session.CurrentData.BaseOrder[0]);
    soldier.psiTraining = 0;
    soldier.missions = 0;
    soldier.kills = 0;
    soldier.recovery = 0;
    soldier.moveDestination = 0;
    soldier.gender = 0;
    soldier.look = 0;
    soldier.stats.fill(0);
}

// A soldier keeps a craft only while he is alive at its base and it is there and not removed: the
// game would otherwise send him off from a base he is not at, or on a craft that is gone.
void KeepCraftOfOwnBase(const Session& session, TSoldatTeil& soldier) {
    // A soldier with no craft (negative) needs no check.
    if (soldier.craft < 0) return;
    const TSpielDaten& data = session.CurrentData;
    const bool atBase = soldier.rank != kSoldierDead && soldier.base >= 0 &&
                        soldier.base < kBaseSlots && BaseExists(data, soldier.base);
    if (atBase) {
        const auto crafts =
            CraftsOfBase(session, data.BaseLoc[static_cast<std::size_t>(soldier.base)]);
        // The craft is kept only if its location matches one of the crafts boardable at his base.
        if (std::any_of(crafts.begin(), crafts.end(),
                        [&](const BoardableCraft& c) { return c.location == soldier.craft; }))
            return;
    }
    soldier.craft = -1;
}

// A dead soldier flies with no craft and goes nowhere: a transfer under way ends, and he stays at
// the base it was taking him to.
void SettleDeath(Session& session, TSoldatTeil& soldier) {
    // The craft goes for any dead soldier. Base and transfers change only for one in transfer.
    if (soldier.rank != kSoldierDead) return;
    soldier.craft = -1;
    if (soldier.base != kSoldierInTransfer) return;
    TSpielDaten& data = session.CurrentData;
    // The fallback is the first base in order. Every live soldier transfer for him ends, and the
    // last one whose destination is an existing base picks the slot.
    int slot = data.BaseOrder[0];
    for (const auto& transfer : data.Transfers.Records()) {
        if (transfer->kind != kTransferSoldier || transfer->reference != soldier.number ||
            transfer->hours == 0)
            continue;
        const int destination = BaseSlotOfLocation(data, transfer->destination);
        if (destination < kBaseSlots && BaseExists(data, destination)) slot = destination;
        EndTransfer(*transfer);
    }
    // Without any base (a save the game would not make) he stays where the file will put him
    // when it is read again: on his way.
    if (slot >= 0 && slot < kBaseSlots && BaseExists(data, slot))
        soldier.base = static_cast<std::int8_t>(slot);
    soldier.moveDestination = 0;
}

// Whether a live transfer delivers the soldier.
bool Delivered(const TSpielDaten& data, const TSoldatTeil& soldier) {
    const auto& records = data.Transfers.Records();
    return std::any_of(records.begin(), records.end(), [&](const auto& transfer) {
        // A transfer with zero hours has already ended and delivers no one.
        return transfer->kind == kTransferSoldier && transfer->reference == soldier.number &&
               transfer->hours > 0;
    });
}

// The slot of the base the craft at LOC.DAT record `location` belongs to, if it still stands.
std::optional<int> CraftBaseSlot(const TSpielDaten& data, std::int16_t location) {
    // A negative location means no craft.
    if (location < 0) return std::nullopt;
    for (const auto& craft : data.Crafts.Records()) {
        // The first craft that is not removed and stands at that location decides, but only if its
        // home base still exists.
        if (craft->type == kCraftRemoved || CraftLocationOf(data, craft->number) != location)
            continue;
        const int slot = BaseSlotOfLocation(data, craft->homeBase);
        if (slot < kBaseSlots && BaseExists(data, slot)) return slot;
    }
    return std::nullopt;
}

// The games keep no base for the fallen (the file's 0xFFFF reads as "in transfer"), so a soldier
// brought back from the dead would stand in a transfer nothing delivers, and the save guard would
// refuse the slot for good. He goes to the base chosen, else to his craft's base, else to the
// first base, and without a base chosen a message says where he went. With no base at all he
// stays dead.
void SettleRevival(Session& session, TSoldatTeil& soldier, bool wasDead,
                   std::optional<int> chosen) {
    TSpielDaten& data = session.CurrentData;
    // Acts only when the soldier was dead, now lives, shows as in transfer, and no live transfer
    // brings him anywhere.
    if (!wasDead || soldier.rank == kSoldierDead || soldier.base != kSoldierInTransfer ||
        Delivered(data, soldier))
        return;
    // With no base at all, the revival is undone and the player is told.
    if (ExistingBaseCount(data) == 0) {
        soldier.rank = kSoldierDead;
        session.dialogs.Message(GetTextFmt(*session.ResTable, kNoBaseForSoldier));
        return;
    }
    std::optional<int> slot = chosen;
    if (!slot) slot = CraftBaseSlot(data, soldier.craft);
    if (!slot) slot = data.BaseOrder[0];
    soldier.base = static_cast<std::int8_t>(*slot);
    soldier.moveDestination = 0;
    // A base the player picked needs no message; a base chosen here is reported with the soldier's
    // and base's names.
    if (!chosen) {
        const TBasisTeil* base = data.Bases.Find(*slot);
        session.dialogs.Message(
            FormatText(GetTextOr(*session.ResTable, kResSoldierBroughtBack,
                                 GetTextFmt(*session.ResTable, kResSoldierBroughtBack)),
                       {soldier.name, base != nullptr ? base->name : std::string()}));
    }
}

// Puts the transfer with this id back to its loaded fields. It does nothing if the transfer is in
// only one of the two data sets.
void CopyTransferAsLoaded(Session& session, TransferId id) {
    TTransTeil* current = FindTransfer(session.CurrentData.Transfers, id);
    const TTransTeil* original = FindTransfer(session.OriginalData.Transfers, id);
    if (current != nullptr && original != nullptr) CopyRecordFields(*current, *original);
}

}  // namespace

std::string SoldierLetter(const TSoldatTeil& soldier) {
    // The dead come first, whatever the gender. Gender values other than 0 or 1 give an empty
    // letter.
    if (soldier.rank == kSoldierDead) return "T";
    if (soldier.gender == 0) return "M";
    return soldier.gender == 1 ? "W" : "";
}

SoldierCounts CountSoldiers(const Session& session) {
    SoldierCounts counts;
    for (const auto& soldier : session.CurrentData.Soldiers.Records())
        ++(soldier->rank == kSoldierDead ? counts.dead : counts.alive);
    return counts;
}

SoldierBaseView ShowSoldierBase(const Session& session, const TSoldatTeil& soldier) {
    SoldierBaseView view;
    // With the base tab hidden, or the base unknown, the default view is returned and base and
    // transfer stay locked.
    if (!session.TabVisible(kTabBase) || soldier.base == kSoldierBaseUnknown) return view;
    const TSpielDaten& data = session.CurrentData;
    view.baseEnabled = true;
    view.transferEnabled = session.TabVisible(kTabTransfer);
    std::optional<int> slot;
    // For a soldier in transfer, the base shown is his transfer's destination, and only if that
    // base still exists.
    if (soldier.base == kSoldierInTransfer) {
        const TTransTeil* transfer = FindTransfer(data.Transfers, soldier.transfer);
        if (transfer != nullptr) {
            const int found = BaseSlotOfLocation(data, transfer->destination);
            if (found < kBaseSlots && BaseExists(data, found)) slot = found;
        }
    } else {
        view.transferChecked = false;
        slot = soldier.base;
    }
    // With no base to show, the transfer box is locked as well.
    if (!slot) {
        view.transferEnabled = false;
        return view;
    }
    // The item is the position of the slot among the existing bases in BaseOrder. A slot not found
    // there leaves the default item.
    for (int item = 0; item < ExistingBaseCount(data); ++item) {
        if (data.BaseOrder[static_cast<std::size_t>(item)] == *slot) {
            view.item = item;
            break;
        }
    }
    return view;
}

SoldierForm SoldierFormOf(const TSoldatTeil& soldier) {
    SoldierForm form;
    form.name = soldier.name;
    // The rank list is offset by one from the stored rank. A rank outside the list leaves rankItem
    // unset, which AcceptSoldier then leaves alone.
    if (soldier.rank + 1 >= 0 && soldier.rank + 1 < kSoldierRankItems)
        form.rankItem = soldier.rank + 1;
    if (soldier.armour < kSoldierArmourItems) form.armourItem = soldier.armour;
    form.craft = soldier.craft;
    form.kills = std::to_string(soldier.kills);
    form.missions = std::to_string(soldier.missions);
    form.recovery = std::to_string(soldier.recovery);
    for (std::size_t i = 0; i < form.values.size(); ++i)
        form.values[i] = std::to_string(soldier.stats[i]);
    form.psiTraining = soldier.psiTraining != 0;
    form.look = std::min<int>(soldier.look, kMostSoldierLook);
    form.female = soldier.gender != 0;
    return form;
}

// The soldier as an edit would leave him still counts in his file; otherwise the player is told
// and the edit must not be made.
bool KeepsHisPlace(Session& session, const TSoldatTeil& soldier, const TSoldatTeil& edited) {
    // Passes when the soldier does not count in the file now, or still counts after the edit. It
    // refuses only an edit that would drop him from it.
    if (!SoldierCountsInFile(soldier) || SoldierCountsInFile(edited)) return true;
    session.dialogs.Message(GetTextFmt(*session.ResTable, kResSoldierWouldEndList));
    return false;
}

bool AcceptSoldier(Session& session, TSoldatTeil& soldier, const SoldierForm& form) {
    // The edit is first tried on a copy, so a refused edit leaves the record untouched.
    TSoldatTeil edited = soldier;
    edited.name = form.name.substr(0, kSoldierNameLength);
    if (form.rankItem) edited.rank = static_cast<std::int16_t>(*form.rankItem - 1);
    TakeValues(edited, form);
    if (!KeepsHisPlace(session, soldier, edited)) return false;
    // Taken before the rank changes, for SettleRevival.
    const bool wasDead = soldier.rank == kSoldierDead;
    soldier.name = form.name.substr(0, kSoldierNameLength);
    if (form.armourItem) soldier.armour = Byte(*form.armourItem);
    if (form.rankItem) soldier.rank = static_cast<std::int16_t>(*form.rankItem - 1);
    const bool dead = soldier.rank == kSoldierDead;
    // The dead fly with no craft and go nowhere: a transfer under way ends at the chosen base.
    // Without a usable TRANSFER.DAT (its tab is hidden) nothing can be written to deliver him.
    const bool inTransfer = form.inTransfer && !dead && session.TabVisible(kTabTransfer);
    bool transferChanged = false;
    // The base is applied only when the form allowed editing it, the item names a slot, and the
    // soldier's base is known.
    const auto slot = BaseSlotOfItem(session.CurrentData, form.baseItem);
    if (form.baseEditable && slot && soldier.base != kSoldierBaseUnknown)
        transferChanged = TakeBaseAndTransfer(session, soldier, *slot, inTransfer);
    // Runs after the base step, so a soldier the form already placed at a base is not moved again.
    // A base picked in the home list is passed on as the chosen base.
    SettleRevival(
        session, soldier, wasDead,
        form.homeItem ? BaseSlotOfItem(session.CurrentData, *form.homeItem) : std::nullopt);
    soldier.psiTraining = form.psiTraining ? 1 : 0;
    soldier.look = Byte(form.look);
    soldier.gender = form.female ? 1 : 0;
    // The games keep no craft for a soldier on its way.
    soldier.craft = dead || soldier.base == kSoldierInTransfer ? std::int16_t{-1} : form.craft;
    soldier.missions =
        static_cast<std::int16_t>(Clamp(NumberOr(form.missions, soldier.missions), 0, kMostCount));
    soldier.kills =
        static_cast<std::int16_t>(Clamp(NumberOr(form.kills, soldier.kills), 0, kMostCount));
    soldier.recovery =
        static_cast<std::int16_t>(Clamp(NumberOr(form.recovery, soldier.recovery), 0, kMostCount));
    // The values are taken again on the real record, after the copy was tried.
    TakeValues(soldier, form);
    // SettleDeath comes before the craft check, so a dead soldier's transfer and base settle
    // before the craft is judged.
    SettleDeath(session, soldier);
    KeepCraftOfOwnBase(session, soldier);
    session.Modified = true;
    return transferChanged;
}

bool MarkSoldierDead(Session& session, TSoldatTeil& soldier) {
    // Tested on a copy first, as in AcceptSoldier.
    TSoldatTeil dead = soldier;
    dead.rank = kSoldierDead;
    if (!KeepsHisPlace(session, soldier, dead)) return false;
    soldier.rank = kSoldierDead;
    SettleDeath(session, soldier);
    session.Modified = true;
    return true;
}

bool CanRestoreSoldier(const Session& session, const TSoldatTeil& soldier) {
    return session.OriginalData.Soldiers.Find(soldier.number) != nullptr;
}

void RestoreSoldier(Session& session, TSoldatTeil& soldier) {
    // A soldier added in this session has no original and is left as he is.
    const TSoldatTeil* original = session.OriginalData.Soldiers.Find(soldier.number);
    if (original == nullptr) return;
    // The transfer id is saved before the copy overwrites it, so both the edited transfer and the
    // loaded one go back to their loaded state.
    const TransferId edited = soldier.transfer;
    CopyRecordFields(soldier, *original);
    // The files must not see the soldier back at its base while a transfer made for it runs on.
    CopyTransferAsLoaded(session, edited);
    CopyTransferAsLoaded(session, soldier.transfer);
    KeepCraftOfOwnBase(session, soldier);
}

RandomSource ClockSeededRandom() {
    // The engine is seeded from the clock's milliseconds, cut to 32 bits. It sits in a shared_ptr,
    // so copies of the returned callable draw from one sequence. The mask keeps results below
    // 2^31.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    auto engine = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    return [engine] { return (*engine)() & 0x7FFFFFFFu; };
}

RandomBounds RecruitBounds() {
    RandomBounds bounds;
    // Every entry starts at {0, 1}, which always draws 0; the table then overrides the first ten.
    bounds.fill({0, 1});
    constexpr std::array<RandomBound, 10> kInitial = {{{50, 11},
                                                       {25, 16},
                                                       {40, 31},
                                                       {30, 31},
                                                       {20, 21},
                                                       {40, 31},
                                                       {50, 31},
                                                       {5, 96},
                                                       {0, 1},
                                                       {20, 50}}};
    std::copy(kInitial.begin(), kInitial.end(), bounds.begin());
    return bounds;
}

bool IsDrawnStat(int entry) {
    // Entries 17 and 18 are never drawn and keep their values.
    return entry >= 0 && entry < kSoldierStats && entry != 17 && entry != 18;
}

int RandomRangeTop(int entry, const RandomBound& bound) {
    // The top is the largest value Draw can give, one step below minimum plus width. Bravery steps
    // by 10. Example: {50, 11} gives 60; a bravery bound {20, 50} gives 60.
    return bound.minimum + bound.width - (entry == kBraveryStat ? 10 : 1);
}

RandomRange ReadRandomRange(int entry, std::string_view fromText, std::string_view toText,
                            RandomBound& bound) {
    // An unreadable field falls back to the bound's present minimum or top.
    RandomRange range{NumberOr(fromText, bound.minimum),
                      NumberOr(toText, RandomRangeTop(entry, bound))};
    range.from = std::max(range.from, 0);
    range.to = std::max(range.to, 0);
    // A "from" above "to" is lowered to "to", so the range never inverts.
    range.from = std::min(range.from, range.to);
    const bool tens = entry == kBraveryStat || entry == kBraveryGainStat;
    if (tens) {
        range.from = Tens(range.from);
        range.to = Tens(range.to);
    }
    bound.minimum = range.from;
    // The width covers the whole last step. Example: bravery 34..78 becomes 30..70, width 50.
    // Draws of 30..79 are then cut to tens by LimitSums, giving 30..70.
    bound.width = range.to - range.from + (tens ? 10 : 1);
    return range;
}

void FillRandomValues(Session& session, TSoldatTeil& soldier, const RandomBounds& bounds,
                      const RandomFill& fill, RandomSource& random) {
    // The look is drawn only for the given soldier, even when all soldiers get new values.
    if (fill.randomLook) {
        soldier.gender = Byte(static_cast<int>(random() % 2));
        soldier.look = Byte(static_cast<int>(random() % 4));
    }
    if (fill.allSoldiers) {
        for (const auto& each : session.CurrentData.Soldiers.Records())
            DrawValues(*each, bounds, fill, random);
    } else {
        DrawValues(soldier, bounds, fill, random);
    }
    session.Modified = true;
}

TSoldatTeil* AddSoldier(Session& session, bool random, RandomSource& source) {
    TSoldat& soldiers = session.CurrentData.Soldiers;
    // Refused without any base, since ResetRecruit places the recruit at the first one.
    if (ExistingBaseCount(session.CurrentData) == 0) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, kNoBaseForSoldier));
        return nullptr;
    }
    const std::string format = GetTextOr(*session.ResTable, kSoldierNameFormat, "Soldat %03i");
    TSoldatTeil* soldier = nullptr;
    if (soldiers.Count() < soldiers.Capacity()) {
        // Named after the new count. Example: seven soldiers give "Soldat 008" with the fallback
        // format.
        soldier = soldiers.Append(FormatText(format, {std::int64_t{soldiers.Count() + 1}}));
        if (soldier == nullptr) {
            session.dialogs.Message(GetTextFmt(*session.ErrorTable, kCannotAppend,
                                               GetTextFmt(*session.ErrorTable, kSoldiersNoun)));
            return nullptr;
        }
    } else {
        // A full list reuses the first dead soldier's record and names it after its number plus
        // one. With no dead soldier, a box reports the capacity.
        const auto records = soldiers.Records();
        const auto dead = std::find_if(records.begin(), records.end(),
                                       [](const auto& each) { return each->rank == kSoldierDead; });
        if (dead == records.end()) {
            const std::string full = std::to_string(soldiers.Capacity()) + " " +
                                     GetTextFmt(*session.ErrorTable, kSoldiersNoun);
            session.dialogs.Box(GetTextFmt(*session.ResTable, kNoDeadSoldier),
                                GetTextFmt(*session.ErrorTable, kFullListTitle, full),
                                Dialogs::Buttons::Ok, Dialogs::Icon::None);
            return nullptr;
        }
        soldier = dead->get();
        soldier->name = FormatText(format, {std::int64_t{soldier->number + 1}});
    }
    ResetRecruit(session, *soldier);
    if (random) {
        RandomFill fill;
        fill.allValues = true;
        fill.randomLook = true;
        FillRandomValues(session, *soldier, RecruitBounds(), fill, source);
    }
    session.Modified = true;
    return soldier;
}

bool CopySoldier(Session& session, const TSoldatTeil& source, int target, SoldierCopy what) {
    TSoldatTeil* to = session.CurrentData.Soldiers.Find(target);
    if (to == nullptr) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, kNoCopyTarget));
        return false;
    }
    // Taken before anything is copied, since copying the rank can revive him.
    const bool wasDead = to->rank == kSoldierDead;
    // Copying onto the source itself skips the identity fields.
    if (what == SoldierCopy::Everything && to != &source) {
        to->name = source.name;
        to->armour = source.armour;
        to->gender = source.gender;
        to->look = source.look;
        to->psiTraining = source.psiTraining;
        to->rank = source.rank;
        to->missions = source.missions;
        to->kills = source.kills;
        to->recovery = source.recovery;
        // Base and craft belong together, and a soldier on its way keeps its own transfer: only
        // between two soldiers at a base do they go across.
        if (source.base >= 0 && to->base >= 0) {
            to->base = source.base;
            to->craft = source.craft;
        }
    }
    // The stats go across for either kind of copy.
    to->stats = source.stats;
    // SettleRevival runs before SettleDeath, with no base chosen, so a revived soldier may get a
    // message naming his new base.
    SettleRevival(session, *to, wasDead, std::nullopt);
    SettleDeath(session, *to);
    KeepCraftOfOwnBase(session, *to);
    session.Modified = true;
    session.dialogs.Message(GetTextFmt(*session.ResTable, kCopied));
    return true;
}

}  // namespace vorlan
