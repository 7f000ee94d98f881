#pragma once

#include "session/file_steps.h"

namespace vorlan {

// The load, save and link steps of every subsystem: what the editor window, vorlan-cli, the
// fuzzer and the tests hand to their Session.
extern const FileSteps kFileSteps;

// ResTable: what a save step writes, named at the load when a file it depends on is missing or
// too short; craft, soldiers, aliens, transfers and projects take the check's names.
inline constexpr int kResPartSaveName = 280;
inline constexpr int kResPartMoney = 281;
inline constexpr int kResPartDateTime = 282;
inline constexpr int kResPartYear = 283;
inline constexpr int kResPartBases = 284;
inline constexpr int kResPartFunding = 285;
inline constexpr int kResPartResearch = 286;
inline constexpr int kResPartProduction = 287;
inline constexpr int kResPartFacilities = 288;
inline constexpr int kResPartUfopaedia = 289;

}  // namespace vorlan
