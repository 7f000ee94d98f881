#pragma once

#include <functional>

#include "session/session.h"

namespace vorlan {

// What the bases tab needs from the editor window: the editor lock over every tab, and the
// refresh of every base-name display of the window (with or without the status pictures).
struct BaseTabHost {
    std::function<void(bool enabled)> setEditingEnabled;
    std::function<void(bool withStatus)> refreshBaseNames;
};

// What the tab and its panels share.
struct BaseTabState {
    Session& session;
    BaseTabHost host;
    // The slot shown, -1 before the first selection.
    int currentSlot = -1;

    TBasisTeil* CurrentBase() const { return session.CurrentData.Bases.Find(currentSlot); }
};

}  // namespace vorlan
