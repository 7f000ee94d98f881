#pragma once

#include "session/file_steps.h"

namespace vorlan {

// The load, save and link steps of every subsystem: what the editor window, vorlan-cli, the
// fuzzer and the tests hand to their Session.
extern const FileSteps kFileSteps;

// ResTable: what a save step writes, named at the load when a file it depends on is missing or
// too short; craft, soldiers, aliens, transfers and projects take the check's names.
inline constexpr int kResPartSaveName = 225;
inline constexpr int kResPartMoney = 226;
inline constexpr int kResPartDateTime = 227;
inline constexpr int kResPartYear = 228;
inline constexpr int kResPartBases = 229;
inline constexpr int kResPartFunding = 230;
inline constexpr int kResPartResearch = 231;
inline constexpr int kResPartProduction = 232;
inline constexpr int kResPartFacilities = 233;
inline constexpr int kResPartUfopaedia = 234;

}  // namespace vorlan
