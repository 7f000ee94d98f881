#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/transfer_record.h"

namespace vorlan {

class Session;
struct TSpielDaten;

// Craft, soldiers and live aliens are sent and taken out of transfer on their own tabs; the
// transfer tab only shows them. Removing one here would leave it on its way with nothing to
// deliver it.
bool IsProtectedTransfer(const TTransTeil& transfer);
// ResTable: why such a transfer cannot be removed or changed here.
inline constexpr int kResProtectedTransferHint = 146;

// The items a transfer can carry are the game's stores entries, in the stores list's order; a
// transfer names its item by the BASE.DAT stores word of the entry.
std::vector<std::string> TransferItemNames(const Session& session);
// The entry of an item transfer's reference; none when no entry stands for it.
std::optional<int> TransferItemEntry(int gameKind, std::int16_t reference);

// What a row shows.
std::string TransferObjectText(const Session& session, const TTransTeil& transfer);
std::string TransferOriginText(const Session& session, const TTransTeil& transfer);
std::string TransferDestinationText(const Session& session, const TTransTeil& transfer);
std::string TransferTypeText(const Session& session, std::uint8_t kind);

// The caption the craft tab shows for the craft at a LOC.DAT record; none when no craft is there.
std::optional<std::string> ExistingCraftCaption(const Session& session, std::uint8_t location);

// "Zufügen": one item of the first entry, bought from the seller for the first base, arriving in
// one hour; appended to both data sets. nullptr, after the list's box, when the list is full, or
// after a message when the save has no base.
TTransTeil* AddTransfer(Session& session);
// "Abbrechen" of the panel that opened for the transfer just added: it goes from both data sets
// as if never added, and Modified is what it was before. Only the last transfer of both lists;
// false and nothing changed otherwise.
bool DiscardAddedTransfer(Session& session, int number, bool modifiedBefore);

// Items of the type box: an item transfer, scientists or engineers.
enum class TransferTypeItem { Item = 0, Scientists = 1, Engineers = 2 };
TransferTypeItem TypeItemOfKind(std::uint8_t kind);

// The origin box lists the seller, then the existing bases; the destination box the bases. The
// item of a stored base number, none when no listed base has it.
std::optional<int> OriginItemOf(const TSpielDaten& data, std::uint8_t origin);
std::optional<int> DestinationItemOf(const TSpielDaten& data, std::uint8_t destination);

// What "OK" of the change panel reads from its controls. An item left out keeps what the
// transfer holds.
struct TransferChange {
    TransferTypeItem type = TransferTypeItem::Item;
    std::optional<int> itemEntry;
    std::string_view quantity;
    std::string_view hours;
    std::optional<int> originItem;
    std::optional<int> destinationItem;
};
// ResTable: below the hours' range, that 0 is taken for a transfer the file holds at 0 hours.
inline constexpr int kResArrivedHoursNote = 290;
// "OK": quantity and hours within 1..255, hours 0 where the file holds 0 (a text that is no number
// keeps the old value). False
// for a protected transfer or a number outside the list, and after a message naming the tie when
// the change would break one (a transfer run again towards no existing base); nothing changes
// then.
bool ChangeTransfer(Session& session, int number, const TransferChange& change);

// Whether removing the transfer can put its goods back: items on their way from a base of the
// save (not bought from the seller) whose stores entry is known.
bool CanPutBackGoods(const Session& session, int number);
// ResTable: whether the goods of a removed transfer go back into the origin base's stores, with
// the goods and the base.
inline constexpr int kResPutBackGoodsQuestion = 147;
// "Entfernen": the transfer goes from the current list only; the original list keeps mirroring
// the file, so the save takes the transfer out of it. With `putBack` (where CanPutBackGoods) its
// goods go back into the origin base's stores, held within the stores' greatest quantity.
bool RemoveTransfer(Session& session, int number, bool putBack = false);
// "Originalwerte": the transfer as the file holds it, also at 0 hours. One added since the load
// gets back what it was added as, arriving in one hour.
bool RestoreTransfer(Session& session, int number);
// "Alles auf 1 Stunde": every transfer under way, of every kind, arrives within one hour; one
// ended since the load comes back where that breaks no tie. One the file holds at 0 hours stays
// so.
void AllTransfersInOneHour(Session& session);

}  // namespace vorlan
