#pragma once

#include "checks/save_check.h"
#include "links/link_table.h"
#include "model/spiel_daten.h"

namespace vorlan {

// A finding that names no base: a tie whose first record is at no base.
inline constexpr int kNoFindingBase = -1;

// Where the editor shows a finding: the base it is listed under, the tab that edits what it names
// and the record that tab selects for it.
struct FindingPlace {
    int base = kNoFindingBase;  // slot 0..7
    int tab = 0;                // SessionTab
    // In the tab's list: a soldier's SOLDIER.DAT record, a craft's or a transfer's list position,
    // an alien's ASTORE.DAT record, a base slot, a research topic; -1 selects nothing.
    int record = -1;

    bool operator==(const FindingPlace&) const = default;
};

// A limit is shown on the tab that edits what goes beyond it, at the record most likely to be
// changed: the last craft, alien or trainee the base holds, the topic researched.
FindingPlace PlaceOf(const TSpielDaten& data, int gameKind, const LimitFinding& finding);
// A broken tie is shown at the record it is about, under that record's base.
FindingPlace PlaceOf(const TSpielDaten& data, const BrokenLink& link);

}  // namespace vorlan
