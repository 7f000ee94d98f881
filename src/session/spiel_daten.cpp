/*
 * Holds the whole data set of one save: five record lists (bases, soldiers, aliens, crafts,
 * transfers) plus the plain values around them. BindMessages hands one message list to all five
 * lists, and CopyDataSet makes one data set equal to another field by field.
 */
#include "session/spiel_daten.h"

namespace vorlan {

// Each list gets the same pointer, so every list reports through the one message sink.
void TSpielDaten::BindMessages(const ListMessages* messages) {
    Bases.BindMessages(messages);
    Soldiers.BindMessages(messages);
    Aliens.BindMessages(messages);
    Crafts.BindMessages(messages);
    Transfers.BindMessages(messages);
}

// Guards against copying a data set onto itself, then assigns the lists through their own Assign
// and copies each scalar and array directly. A field added to TSpielDaten is not carried across
// unless it is listed here.
void CopyDataSet(TSpielDaten& target, const TSpielDaten& source) {
    if (&target == &source) return;
    target.Bases.Assign(source.Bases);
    target.Soldiers.Assign(source.Soldiers);
    target.Aliens.Assign(source.Aliens);
    target.Crafts.Assign(source.Crafts);
    target.Transfers.Assign(source.Transfers);
    target.Money = source.Money;
    target.Year = source.Year;
    target.Month = source.Month;
    target.Day = source.Day;
    target.Hour = source.Hour;
    target.Minute = source.Minute;
    target.Second = source.Second;
    target.Weekday = source.Weekday;
    target.Pact = source.Pact;
    target.PactPending = source.PactPending;
    target.Funding = source.Funding;
    target.BaseLoc = source.BaseLoc;
    target.BaseOrder = source.BaseOrder;
    target.CraftLoc = source.CraftLoc;
    target.CraftNumber = source.CraftNumber;
    target.CraftSlot = source.CraftSlot;
    target.UfopaediaUnlocked = source.UfopaediaUnlocked;
    target.ProductionUnlocked = source.ProductionUnlocked;
    target.FacilityUnlocked = source.FacilityUnlocked;
    target.Researched = source.Researched;
    target.Researchable = source.Researchable;
    target.SaveName = source.SaveName;
    target.UfopaediaSection = source.UfopaediaSection;
}

}  // namespace vorlan
