#pragma once

#include <cstdint>

#include "model/spiel_daten.h"

namespace vorlan {

// Whether the craft at list position k was read from CRAFT.DAT (or placed there by a save).
inline bool CraftInFile(const TSpielDaten& data, int k) {
    return k >= 0 && k < kLocations && data.CraftSlot[static_cast<std::size_t>(k)] < kLocations;
}

// The LOC.DAT record of the craft at list position k, kNoLocation for one the files do not hold.
// Craft transfers and soldiers name a craft by it.
inline std::uint8_t CraftLocationOf(const TSpielDaten& data, int k) {
    if (!CraftInFile(data, k)) return kNoLocation;
    return data.CraftLoc[data.CraftSlot[static_cast<std::size_t>(k)]];
}

}  // namespace vorlan
