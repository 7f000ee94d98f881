#pragma once

#include "session/session.h"

namespace vorlan {

// What the bases tab and its panels share.
struct BaseTabState {
    Session& session;
    // The slot shown, -1 before the first selection.
    int currentSlot = -1;

    TBasisTeil* CurrentBase() const { return session.CurrentData.Bases.Find(currentSlot); }
};

}  // namespace vorlan
