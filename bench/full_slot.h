#pragma once

#include "slot_builder.h"

// The biggest save a player can bring: every record of the lists the editor shows in use.
namespace vorlan::bench {

// Eight bases with a craft pair each, 250 soldiers (the last ten in transfer), 50 live aliens and
// a transfer list of 100 records, for either game. Every run describes the same slot.
testing::SlotDescription FullSlot(int gameKind);

}  // namespace vorlan::bench
