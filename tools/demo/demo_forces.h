#pragma once

#include "slot_builder.h"

// Soldiers, craft, transfers and captured aliens of a demo campaign.
namespace vorlan::demo {

// Fills in the craft the slot already places (a transport and an interceptor behind every base,
// in LOC.DAT order), and adds soldiers, transfers under way and live aliens in the bases with a
// finished containment. Ranks, equipment and the aliens' races follow the campaign's days and its
// research, so DescribeResearch comes first.
void DescribeForces(testing::SlotDescription& slot, int days, int wealth);

}  // namespace vorlan::demo
