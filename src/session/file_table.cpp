/*
 * Lists the load and save steps in the order they run. Each pairs a game file with its reader or
 * writer, or with none yet, and names a tab. Load steps name the tab hidden when the file is
 * missing, and save steps name the tab that must be visible.
 */
#include "session/file_table.h"

#include "bases/base_dat.h"
#include "session/funding.h"
#include "session/global_files.h"

namespace vorlan {

// One load step per game file, so the array size forces every file to appear.
const std::array<LoadStep, kGameFileCount> kLoadSteps = {{
    {kSaveInfoDat, ReadSaveInfo, -1},
    {kLiglobDat, ReadMoney, -1},
    {kUiglobDat, ReadYear, -1},
    {kIglobDat, ReadDateTime, -1},
    {kLocDat, ReadLocations, -1},
    {kBaseDat, ReadBaseFile, -1},
    {kCraftDat, nullptr, kTabFighter},
    {kSoldierDat, nullptr, kTabSoldier},
    {kDiplomDat, ReadDiplomacy, kTabGelder},
    {kAstoreDat, nullptr, kTabKlimazelle},
    {kTransferDat, nullptr, kTabTransfer},
    {kResearchDat, nullptr, -1},
    {kUpDat, nullptr, kTabUfopadie},
    {kProductDat, nullptr, -1},
    {kProjectDat, nullptr, -1},
    {kFacilDat, nullptr, -1},
}};

// One fewer than the game files, because LOC.DAT has no save step. The research files run before
// UP.DAT here, unlike in the load.
const std::array<SaveStep, kGameFileCount - 1> kSaveSteps = {{
    {kSaveInfoDat, WriteSaveInfo, kTabMisc},
    {kLiglobDat, WriteMoney, kTabMisc},
    {kUiglobDat, WriteYear, kTabMisc},
    {kIglobDat, WriteDateTime, kTabMisc},
    {kBaseDat, WriteBaseFile, kTabBase},
    {kCraftDat, nullptr, kTabFighter},
    {kSoldierDat, nullptr, kTabSoldier},
    {kDiplomDat, WriteDiplomacy, kTabGelder},
    {kAstoreDat, nullptr, kTabKlimazelle},
    {kTransferDat, nullptr, kTabTransfer},
    {kResearchDat, nullptr, kTabResearch},
    {kProductDat, nullptr, kTabResearch},
    {kProjectDat, nullptr, kTabResearch},
    {kFacilDat, nullptr, kTabResearch},
    {kUpDat, nullptr, kTabUfopadie},
}};

}  // namespace vorlan
