#pragma once

#include <array>

#include "session/session.h"

namespace vorlan {

using FileReader = void (*)(Session&);
using FileWriter = void (*)(Session&);

// One step of the load: the file, its reader (none while its subsystem reads nothing yet) and the
// tab hidden when the file turns out missing (-1 for none).
struct LoadStep {
    int file;
    FileReader reader;
    int hiddenWhenMissing;
};

// One step of the save: the file, its writer and the tab that must be visible for it to write.
struct SaveStep {
    int file;
    FileWriter writer;
    int tab;
};

extern const std::array<LoadStep, kGameFileCount> kLoadSteps;
// LOC.DAT is not among them: only the craft writer patches it.
extern const std::array<SaveStep, kGameFileCount - 1> kSaveSteps;

}  // namespace vorlan
