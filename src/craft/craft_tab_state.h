#pragma once

#include "session/session.h"

namespace vorlan {

// What the craft tab and its panels share.
struct CraftTabState {
    Session& session;
    // The list position of the craft the tab works on, -1 for none.
    int currentCraft = -1;

    TCraftTeil* CurrentCraft() const { return session.CurrentData.Crafts.Find(currentCraft); }
};

}  // namespace vorlan
