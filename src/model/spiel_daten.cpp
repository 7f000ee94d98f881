/*
 * Binds all five record lists of a data set to one message port, and copies a whole data set: the
 * plain values first, then each list in turn.
 */
#include "model/spiel_daten.h"

namespace vorlan {

void TSpielDaten::BindMessages(const ListMessages* messages) {
    Bases.BindMessages(messages);
    Soldiers.BindMessages(messages);
    Aliens.BindMessages(messages);
    Crafts.BindMessages(messages);
    Transfers.BindMessages(messages);
}

void CopyDataSet(TSpielDaten& target, const TSpielDaten& source) {
    if (&target == &source) return;
    // This assignment copies only the TSpielWerte part. The lists cannot be copied, so each one
    // gets new records through Assign.
    static_cast<TSpielWerte&>(target) = source;
    target.Bases.Assign(source.Bases);
    target.Soldiers.Assign(source.Soldiers);
    target.Aliens.Assign(source.Aliens);
    target.Crafts.Assign(source.Crafts);
    target.Transfers.Assign(source.Transfers);
}

}  // namespace vorlan
