#pragma once

#include "session/edit_history.h"

namespace vorlan {

// Where an undone or redone step shows: the tab that makes such steps and the record it changed
// there (as the tab's SelectRecord takes it: a soldier's SOLDIER.DAT record, a craft's, alien's
// or transfer's number, a base slot, a research topic); -1 for none.
struct StepPlace {
    int tab = -1;
    int record = -1;
};

// The place of the step `name` (a ResTable number) that turned `before` into `after`, or back.
StepPlace PlaceOfStep(int name, const DataSetCopy& before, const DataSetCopy& after);

}  // namespace vorlan
