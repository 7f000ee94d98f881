#pragma once

#include <cstdint>
#include <optional>

#include "session/spiel_daten.h"

namespace vorlan {

// Copies one part of base `slot` from source into target; false, after the list's copy box, when
// either list lacks the record.
bool CopyBasePart(TBasis& target, const TBasis& source, int slot, BasePart part);

// A slot holds a base exactly when LOC.DAT places one for it.
bool BaseExists(const TSpielDaten& data, int slot);
int ExistingBaseCount(const TSpielDaten& data);

// The first slot whose BaseLoc entry equals the location number, or 8 when none does. Compares
// bytes, so 0xFF finds the first slot without a base.
int BaseSlotOfLocation(const TSpielDaten& data, std::uint8_t location);

// The slot behind item `item` of a base box (names of the existing bases in BaseOrder order).
std::optional<int> BaseSlotOfItem(const TSpielDaten& data, int item);

// Rebuilds BaseOrder from BaseLoc: the existing slots in ascending order, 0xFF after them.
void FillBaseOrder(TSpielDaten& data);

}  // namespace vorlan
