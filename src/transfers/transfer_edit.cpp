/*
 * Edits the loaded game's transfer list for the transfers tab. It builds each column's text and
 * turns the tab's choices back into origin, destination, object and counts. It also adds, removes,
 * restores and hurries transfers. Changes go to session.CurrentData, while session.OriginalData
 * serves restores and the undoing of an addition. Editable refuses craft, soldier and live-alien
 * transfers. ChangeTransfer and AllTransfersInOneHour undo any step after which CheckLinks reports
 * a newly broken tie.
 */
#include "transfers/transfer_edit.h"

#include <algorithm>

#include "bases/base_dat_layout.h"
#include "bases/base_list.h"
#include "bases/base_stores.h"
#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "craft/craft_file.h"
#include "links/link_table.h"
#include "links/transfer_links.h"
#include "session/session.h"
#include "text/text_table.h"
#include "transfers/transfer_file.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

// ResTable entries of the row texts.
constexpr int kSellerText = 16;
constexpr int kUnknownItemText = 46;
constexpr int kLiveAlienText = 47;

// DataTable entries, moved by game: the type column's texts (kinds 0..4) and the craft types
// after them, six per game; the objects without a name of their own, twenty per game.
constexpr int kTypeTexts = 209;
constexpr int kCraftTypeTexts = 214;
constexpr int kCraftTypes = 5;
constexpr int kUnknownSoldierText = 422;
constexpr int kScientistsText = 423;
constexpr int kEngineersText = 424;
constexpr int kUnknownObjectText = 425;

// perGame is how far the entry moves per game kind. For example, kUnknownObjectText 425 with 20
// per game reads entry 445 at game kind 1.
std::string DataText(const Session& session, int first, int perGame) {
    return GetTextFmt(*session.DataTable, first + perGame * session.GameKind);
}

std::string ItemText(const Session& session, std::int16_t reference) {
    const auto entry = TransferItemEntry(session.GameKind, reference);
    if (!entry) {
        // A reference with no stores entry shows the unknown-item text, with the raw reference
        // number as its %s argument.
        return GetTextFmt(*session.ResTable, kUnknownItemText, std::to_string(reference));
    }
    return TransferItemNames(session)[static_cast<std::size_t>(*entry)];
}

std::string CraftText(const Session& session, const TTransTeil& transfer) {
    // A craft bought from the seller is named by its type, with reference 0..4 reading entries
    // 214..218 at game kind 0. A craft from a base is named by the caption of the craft now at
    // that location record. Every other case shows the unknown-object text.
    if (transfer.origin == kFromSeller) {
        if (transfer.reference >= 0 && transfer.reference < kCraftTypes)
            return DataText(session, kCraftTypeTexts + transfer.reference, 6);
    } else if (const auto caption =
                   ExistingCraftCaption(session, static_cast<std::uint8_t>(transfer.reference))) {
        return *caption;
    }
    return DataText(session, kUnknownObjectText, 20);
}

std::string LiveAlienText(const Session& session, const TTransTeil& transfer) {
    for (const auto& alien : session.CurrentData.Aliens.Records()) {
        // The alien is matched by record number. When no alien matches, the unknown-object text
        // shows.
        if (alien->record == transfer.reference) return AlienRaceText(session, *alien);
    }
    return DataText(session, kUnknownObjectText, 20);
}

// A quantity or a number of hours as typed: 1..255, the old value when the text is no number.
std::uint8_t ByteCount(std::string_view typed, std::uint8_t old) {
    const auto value = ParseDecimal(typed);
    if (!value) return old;
    // For example, "0" and "-5" both become 1, and "abc" keeps the old value.
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(*value, 1, kMostTransferQuantity));
}

// The hours as typed. 0 is kept only where the file holds 0: the game has made that delivery, and
// any other number would make it again.
std::uint8_t TypedHours(std::string_view typed, const TTransTeil& transfer) {
    // A text that is no number does not compare equal to 0, so it falls through to ByteCount and
    // keeps the old hours.
    if (transfer.zeroInFile && ParseDecimal(typed) == 0) return 0;
    return ByteCount(typed, transfer.hours);
}

TTransTeil* Editable(Session& session, int number) {
    TTransTeil* transfer = session.CurrentData.Transfers.Find(number);
    // A protected kind returns nullptr just as a missing number does, so callers cannot tell the
    // two apart.
    return transfer == nullptr || IsProtectedTransfer(*transfer) ? nullptr : transfer;
}

// Matches the base slot of the location against each existing base's slot. The answer is that
// base's position in the list of existing bases.
std::optional<int> BaseItemOf(const TSpielDaten& data, std::uint8_t location) {
    const int slot = BaseSlotOfLocation(data, location);
    for (int item = 0; item < ExistingBaseCount(data); ++item) {
        if (BaseSlotOfItem(data, item) == slot) return item;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> LocationOfItem(const TSpielDaten& data, std::optional<int> item) {
    // Without an item, or with an item that has no base slot, this returns nullopt, and callers
    // then keep the old location.
    const auto slot = item ? BaseSlotOfItem(data, *item) : std::nullopt;
    if (!slot) return std::nullopt;
    return data.BaseLoc[static_cast<std::size_t>(*slot)];
}

}  // namespace

bool IsProtectedTransfer(const TTransTeil& transfer) {
    // Editable refuses these kinds, so ChangeTransfer, RemoveTransfer and RestoreTransfer leave
    // them alone.
    return transfer.kind == kTransferCraft || transfer.kind == kTransferSoldier ||
           transfer.kind == kTransferLiveAlien;
}

std::vector<std::string> TransferItemNames(const Session& session) {
    const int game = session.GameKind;
    std::vector<std::string> names;
    for (int row = 0; row < StoresRowCount(game); ++row) {
        // Rows whose stores entry is negative get no name, so the list holds one name per row that
        // has an entry, in row order.
        if (StoresEntryOfRow(game, row) >= 0)
            names.push_back(GetTextFmt(*session.DataTable, StoresRowNameEntry(game, row)));
    }
    return names;
}

std::optional<int> TransferItemEntry(int gameKind, std::int16_t reference) {
    return StoresEntryOfWord(gameKind, reference);
}

std::string TransferObjectText(const Session& session, const TTransTeil& transfer) {
    switch (transfer.kind) {
        case kTransferItem:
            return ItemText(session, transfer.reference);
        case kTransferCraft:
            return CraftText(session, transfer);
        case kTransferSoldier: {
            const TSoldatTeil* soldier = session.CurrentData.Soldiers.Find(transfer.reference);
            return soldier != nullptr ? soldier->name : DataText(session, kUnknownSoldierText, 20);
        }
        case kTransferScientists:
            return DataText(session, kScientistsText, 20);
        case kTransferEngineers:
            return DataText(session, kEngineersText, 20);
        case kTransferLiveAlien:
            return LiveAlienText(session, transfer);
        default:
            return DataText(session, kUnknownObjectText, 20);
    }
}

std::string TransferOriginText(const Session& session, const TTransTeil& transfer) {
    // The seller text is used only when both the location and base files loaded. Otherwise the
    // seller origin is shown like any other location.
    if (transfer.origin == kFromSeller && session.FileOk[kLocDat] && session.FileOk[kBaseDat])
        return GetTextOr(*session.ResTable, kSellerText, "Verkäufer");
    return LocationBaseText(session, transfer.origin);
}

std::string TransferDestinationText(const Session& session, const TTransTeil& transfer) {
    return LocationBaseText(session, transfer.destination);
}

std::string TransferTypeText(const Session& session, std::uint8_t kind) {
    if (kind == kTransferLiveAlien) return GetTextFmt(*session.ResTable, kLiveAlienText);
    // Kinds 0 through kTransferEngineers pick their own text. Any higher kind other than live
    // aliens shows kind 0's text.
    return DataText(session, kTypeTexts + (kind <= kTransferEngineers ? kind : 0), 6);
}

std::optional<std::string> ExistingCraftCaption(const Session& session, std::uint8_t location) {
    const TSpielDaten& data = session.CurrentData;
    std::optional<std::string> caption;
    // The last craft at that record wins, as the rows of the craft tab are matched in order.
    for (int k = 0; k < data.Crafts.Count(); ++k) {
        // When location is kNoLocation, no caption is given, even if some craft reports that
        // value.
        if (location != kNoLocation && CraftLocationOf(data, k) == location)
            caption = CraftCaption(session, *data.Crafts.Find(k));
    }
    return caption;
}

TTransTeil* AddTransfer(Session& session) {
    // A new transfer needs a base to deliver to. Without one, the message shows and nothing is
    // made.
    if (ExistingBaseCount(session.CurrentData) == 0) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, kResNoBaseToTakeIn));
        return nullptr;
    }
    TTransTeil fields;
    fields.origin = kFromSeller;
    fields.destination = FirstBaseLocation(session.CurrentData);
    fields.hours = 1;
    fields.kind = kTransferItem;
    fields.quantity = 1;
    // A new transfer starts as one unit of the first stores entry, bought from the seller and
    // arriving in one hour at the first base. Reference 0 is used when no word exists for entry 0.
    fields.reference =
        static_cast<std::int16_t>(StoresWordOfEntry(session.GameKind, 0).value_or(0));
    TTransTeil* made = MakeTransfer(session.CurrentData, session.OriginalData, fields);
    // Only a successful MakeTransfer marks the session modified.
    if (made != nullptr) session.Modified = true;
    return made;
}

bool DiscardAddedTransfer(Session& session, int number, bool modifiedBefore) {
    TTrans& current = session.CurrentData.Transfers;
    TTrans& original = session.OriginalData.Transfers;
    const TTransTeil* added = current.Find(number);
    const TTransTeil* mirror = original.Find(number);
    // Only a record that is last in both lists and has matching ids is taken back. A transfer
    // added earlier, or one the file held, is never removed this way, and Modified returns to the
    // caller's earlier value.
    if (added == nullptr || mirror == nullptr || added->id != mirror->id ||
        number != current.Count() - 1 || number != original.Count() - 1) {
        return false;
    }
    current.Remove(number);
    original.Remove(number);
    session.Modified = modifiedBefore;
    return true;
}

TransferTypeItem TypeItemOfKind(std::uint8_t kind) {
    if (kind == kTransferScientists) return TransferTypeItem::Scientists;
    if (kind == kTransferEngineers) return TransferTypeItem::Engineers;
    return TransferTypeItem::Item;
}

std::optional<int> OriginItemOf(const TSpielDaten& data, std::uint8_t origin) {
    // Item 0 of the origin picker is the seller, and bases follow from item 1, so base item n is
    // picker item n+1.
    if (origin == kFromSeller) return 0;
    const auto item = BaseItemOf(data, origin);
    return item ? std::optional(*item + 1) : std::nullopt;
}

std::optional<int> DestinationItemOf(const TSpielDaten& data, std::uint8_t destination) {
    return BaseItemOf(data, destination);
}

bool ChangeTransfer(Session& session, int number, const TransferChange& change) {
    TTransTeil* transfer = Editable(session, number);
    if (transfer == nullptr) return false;
    // Links are checked before and after, so only ties this change breaks are counted, and ties
    // already broken do not block the change.
    const std::vector<BrokenLink> before = CheckLinks(session.CurrentData);
    const TTransTeil kept = *transfer;
    const int game = session.GameKind;
    if (change.type == TransferTypeItem::Item) {
        const auto word =
            change.itemEntry ? StoresWordOfEntry(game, *change.itemEntry) : std::nullopt;
        // An item no entry stands for stays as it is until the user picks another one.
        if (word) {
            transfer->reference = static_cast<std::int16_t>(*word);
        } else if (transfer->kind != kTransferItem) {
            // A transfer switched from another kind to goods with no entry picked gets the first
            // stores entry.
            transfer->reference = static_cast<std::int16_t>(StoresWordOfEntry(game, 0).value_or(0));
        }
        transfer->kind = kTransferItem;
    } else {
        transfer->kind =
            change.type == TransferTypeItem::Scientists ? kTransferScientists : kTransferEngineers;
        // Scientists and engineers carry no object reference.
        transfer->reference = 0;
    }
    transfer->quantity = ByteCount(change.quantity, transfer->quantity);
    transfer->hours = TypedHours(change.hours, *transfer);
    // originItem 0 means the seller. A missing originItem, or a base item with no location, leaves
    // the origin unchanged.
    if (change.originItem == 0) {
        transfer->origin = kFromSeller;
    } else if (change.originItem) {
        transfer->origin =
            LocationOfItem(session.CurrentData, *change.originItem - 1).value_or(transfer->origin);
    }
    transfer->destination =
        LocationOfItem(session.CurrentData, change.destinationItem).value_or(transfer->destination);
    // Hours given to a transfer at 0 hours make it run again, and a running transfer must go
    // between bases that exist; a change that would break such a tie is not taken.
    const std::vector<BrokenLink> broken =
        NewlyBrokenLinks(before, CheckLinks(session.CurrentData));
    if (!broken.empty()) {
        *transfer = kept;
        session.dialogs.Message(
            BrokenLinkText(*session.ResTable, session.CurrentData, broken.front()));
        return false;
    }
    session.Modified = true;
    return true;
}

bool CanPutBackGoods(const Session& session, int number) {
    const TTransTeil* transfer = session.CurrentData.Transfers.Find(number);
    // Goods can go back only to a base origin that exists, and only for an item the stores know.
    return transfer != nullptr && transfer->kind == kTransferItem &&
           transfer->origin != kFromSeller &&
           BaseSlotOfLocation(session.CurrentData, transfer->origin) >= 0 &&
           TransferItemEntry(session.GameKind, transfer->reference).has_value();
}

bool RemoveTransfer(Session& session, int number, bool putBack) {
    const TTransTeil* transfer = Editable(session, number);
    if (transfer == nullptr) return false;
    if (putBack && CanPutBackGoods(session, number)) {
        const int slot = BaseSlotOfLocation(session.CurrentData, transfer->origin);
        // CanPutBackGoods has already checked both the slot and the entry, so the entry exists
        // here.
        const auto entry =
            static_cast<std::size_t>(*TransferItemEntry(session.GameKind, transfer->reference));
        if (TBasisTeil* base = session.CurrentData.Bases.Find(slot)) {
            std::int16_t& stored = base->stores[entry];
            // The returned quantity is added to the base's stores and capped at
            // kMaxStoresQuantity, so any amount above the cap is lost.
            stored = static_cast<std::int16_t>(
                std::min(static_cast<int>(stored) + transfer->quantity, kMaxStoresQuantity));
        }
    }
    // Without putBack, or when the goods cannot go back, the quantity disappears along with the
    // transfer.
    session.CurrentData.Transfers.Remove(number);
    session.CurrentData.Transfers.Renumber();
    session.Modified = true;
    return true;
}

bool RestoreTransfer(Session& session, int number) {
    TTransTeil* transfer = Editable(session, number);
    if (transfer == nullptr) return false;
    // The original record is found by id, not by number.
    const TTransTeil* original = FindTransfer(session.OriginalData.Transfers, transfer->id);
    if (original == nullptr) return false;
    CopyRecordFields(*transfer, *original);
    // One made since the load stands there ended; one the file holds at 0 hours stays so, or a
    // delivery the game has made would happen again.
    if (transfer->hours == 0 && !transfer->zeroInFile) transfer->hours = 1;
    // A restore does not touch session.Modified.
    return true;
}

void AllTransfersInOneHour(Session& session) {
    TSpielDaten& data = session.CurrentData;
    // A live transfer arrives within the hour. An ended one runs again only where that breaks no
    // tie: its soldier, craft or alien is still on its way with nothing else delivering it. One
    // ended by a direct move, a restore or a death, or whose record is gone, stays ended.
    for (const auto& transfer : data.Transfers.Records()) {
        // First pass: every running transfer is set to arrive in one hour.
        if (transfer->hours > 0) transfer->hours = 1;
    }
    for (const auto& transfer : data.Transfers.Records()) {
        if (transfer->hours > 0 || transfer->zeroInFile) continue;
        const std::vector<BrokenLink> before = CheckLinks(data);
        transfer->hours = 1;
        // Each ended transfer is tried against the links as they stand after earlier revivals, so
        // a revival counts against the transfers tried after it.
        if (!NewlyBrokenLinks(before, CheckLinks(data)).empty()) transfer->hours = 0;
    }
    // Modified is set whenever any transfer exists, even if no hours changed.
    if (data.Transfers.Count() > 0) session.Modified = true;
}

}  // namespace vorlan
