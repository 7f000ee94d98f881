#pragma once

#include "session/file_steps.h"

namespace vorlan {

// The load, save and link steps of every subsystem: what the editor window, vorlan-cli, the
// fuzzer and the tests hand to their Session.
extern const FileSteps kFileSteps;

}  // namespace vorlan
