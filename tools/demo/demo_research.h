#pragma once

#include "slot_builder.h"

// Research, production, facility and UFOpaedia progress of a demo campaign.
namespace vorlan::demo {

// Topics both games number alike, which the demo's soldiers and craft depend on.
enum Topic : int {
    kNewFighter = 26,
    kNewTransporter = 27,
    kUltimateCraft = 28,
    kBeamCannon = 32,  // Laser Cannon, Gauss Cannon
    kHeavyBeam = 33,   // Plasma Cannon, Sonic Oscillator
    kBigMissile = 34,  // Fusion Missile, P.W.T. Cannon
    kPsiLab = 40,      // Psionic Laboratory, M.C. Lab
    kArmour = 59,
    kPowerArmour = 60,
    kFlyingArmour = 61,
};

// Researched topics after the campaign's days, the next ones researchable, the production
// items, facilities and UFOpaedia entries they opened, and the bases' laboratories at work on
// what is researchable. Needs the slot's game and bases.
void DescribeResearch(testing::SlotDescription& slot, int days);

bool Researched(const testing::SlotDescription& slot, int topic);

}  // namespace vorlan::demo
