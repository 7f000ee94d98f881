#include "links/transfer_links.h"

namespace vorlan {

TTransTeil* MakeTransfer(TSpielDaten& current, TSpielDaten& original, const TTransTeil& fields) {
    TTransTeil* made = current.Transfers.Append();
    if (made == nullptr) return nullptr;
    // OriginalData keeps the transfers removed since the load besides the placeholders, so it
    // may hold more than the file's 100: only the edited list is bound by the file. It is unbound
    // only once it is full, so that an add taken back ("Abbrechen") leaves it exactly as it was.
    TTrans& mirror = original.Transfers;
    if (mirror.Capacity() > 0 && mirror.Count() >= mirror.Capacity()) mirror.SetCapacity(0);
    TTransTeil* placeholder = original.Transfers.Append();
    if (placeholder == nullptr) {
        current.Transfers.Remove(made->number);
        return nullptr;
    }
    CopyRecordFields(*made, fields);
    made->id = NewTransferId();
    CopyRecordFields(*placeholder, *made);
    placeholder->hours = 0;
    return made;
}

void EndTransfer(TTransTeil& transfer) {
    transfer.hours = 0;
    transfer.zeroInFile = false;
}

void ReviveTransfer(TTransTeil& transfer, const TTrans& original) {
    if (const TTransTeil* loaded = FindTransfer(original, transfer.id))
        CopyRecordFields(transfer, *loaded);
}

}  // namespace vorlan
