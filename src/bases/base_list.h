#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/spiel_daten.h"

namespace vorlan {

class Session;

// Copies one part of base `slot` from source into target; false, after the list's copy box, when
// either list lacks the record.
bool CopyBasePart(TBasis& target, const TBasis& source, int slot, BasePart part);

// A slot holds a base exactly when LOC.DAT places one for it.
bool BaseExists(const TSpielDaten& data, int slot);
int ExistingBaseCount(const TSpielDaten& data);

// The first slot whose BaseLoc entry equals the location number, or 8 when none does. Compares
// bytes, so 0xFF finds the first slot without a base.
int BaseSlotOfLocation(const TSpielDaten& data, std::uint8_t location);

// The LOC.DAT record of the first slot that holds a base, 0 when none does: where new things go.
std::uint8_t FirstBaseLocation(const TSpielDaten& data);

// The name of the base at a LOC.DAT record as lists show it; "Unbekannt" without the location
// files, "-- Fehler --" when no base has the record.
std::string LocationBaseText(const Session& session, std::uint8_t location);

// The slot behind item `item` of a base box (names of the existing bases in BaseOrder order).
std::optional<int> BaseSlotOfItem(const TSpielDaten& data, int item);

// What every base box lists: the names of the existing bases in slot order (which is BaseOrder
// order). None when the list lacks one of the eight records.
std::optional<std::vector<std::string>> BaseBoxNames(const TSpielDaten& data);

}  // namespace vorlan
