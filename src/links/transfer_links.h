#pragma once

#include "model/spiel_daten.h"

namespace vorlan {

// Soldiers, craft and live aliens on their way between bases are tied to the TRANSFER.DAT record
// that delivers them. These make, end and revive such records on both data sets, for every
// subsystem that moves things.

// A new transfer with these fields, appended to both data sets so that their lists stay aligned
// by position. OriginalData gets it ended (0 hours): it stands there for "not in the file", so the
// next save writes it. nullptr, after the list's box, when the list is full.
TTransTeil* MakeTransfer(TSpielDaten& current, TSpielDaten& original, const TTransTeil& fields);
// Ends a transfer: it stays listed until the next save, which drops it.
void EndTransfer(TTransTeil& transfer);
// Gives a transfer back what it held as last loaded or saved: the record of `original` with the
// same id. A transfer made since then stands there ended, so it ends here too.
void ReviveTransfer(TTransTeil& transfer, const TTrans& original);

}  // namespace vorlan
