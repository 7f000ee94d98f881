#pragma once

#include <array>
#include <string>

#include "text/text_table.h"

namespace vorlan {

inline constexpr int kSlotCount = 10;

// One slot button: the save's name and whether it can be opened.
struct SlotEntry {
    std::string name;  // Windows-1252
    bool enabled = false;
};

// The ten slots of a game folder. A slot whose SAVEINFO.DAT cannot be opened for patching shows
// ResTable 1 ("--- Unknown ---") and is disabled.
std::array<SlotEntry, kSlotCount> ScanSlots(const std::string& gameFolder, const TText& resTable);

}  // namespace vorlan
