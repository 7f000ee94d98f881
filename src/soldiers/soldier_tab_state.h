#pragma once

#include "session/session.h"
#include "soldiers/soldier_edit.h"

namespace vorlan {

// What the soldier tab and its panel share: the session, the shown soldier and the dice.
struct SoldierTabState {
    Session& session;
    // CurrentSoldier, by its record number: -1 for none.
    int current = -1;
    RandomSource random = ClockSeededRandom();

    TSoldatTeil* Current() const { return session.CurrentData.Soldiers.Find(current); }
};

}  // namespace vorlan
