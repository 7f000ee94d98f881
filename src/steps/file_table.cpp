/*
 * Assembles kFileSteps, the table of how each game file is loaded, saved and described. kLoadSteps
 * has a row for every game file. kSaveSteps has one row fewer, since LOC.DAT has no save step. The
 * two link steps and FieldsOf, which picks a file's field layout for a game kind, make up the
 * rest. The save rows list UP.DAT last, while the load rows list it before PRODUCT.DAT.
 */
#include "steps/file_table.h"

#include "bases/base_dat.h"
#include "bases/base_dat_layout.h"
#include "checks/save_check.h"
#include "containment/alien_file.h"
#include "craft/craft_dat_layout.h"
#include "craft/craft_file.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "research/research_files.h"
#include "soldiers/soldier_file.h"
#include "transfers/transfer_file.h"

namespace vorlan {

namespace {

// Both members of FileNeeds get the same byte count, for files whose need does not vary.
constexpr FileNeeds kSameFor(std::int64_t bytes) {
    return {bytes, bytes};
}

// What the check names as left unchecked is what cannot be edited, too.
constexpr int Subject(CheckSubject subject) {
    // The enum's first value maps to kResCheckSubjectFirst itself, and each later value to the
    // next index.
    return kResCheckSubjectFirst + static_cast<int>(subject);
}

// Each row gives the file, its reader, the bytes it needs and a tab constant or -1, followed by an
// int and a bool. Only the LOC.DAT row differs in those last two, with 0 and true.
const std::array<LoadStep, kGameFileCount> kLoadSteps = {{
    {kSaveInfoDat, ReadSaveInfo, kSameFor(kSaveInfoNeeds), -1, 1, false},
    {kLiglobDat, ReadMoney, kSameFor(kLiglobNeeds), -1, 1, false},
    {kUiglobDat, ReadYear, kSameFor(kUiglobNeeds), -1, 1, false},
    {kIglobDat, ReadDateTime, kSameFor(kIglobNeeds), -1, 1, false},
    // Bases and craft are found through whatever records a short LOC.DAT still holds.
    {kLocDat, ReadLocations, kSameFor(kLocNeeds), -1, 0, true},
    {kBaseDat, ReadBaseFile, kBaseDatNeeds, -1, 1, false},
    {kCraftDat, ReadCraftFile, kCraftNeeds, kTabFighter, 1, false},
    {kSoldierDat, ReadSoldierFile, kSoldierNeeds, kTabSoldier, 1, false},
    {kDiplomDat, ReadDiplomacy, kSameFor(kDiplomNeeds), kTabGelder, 1, false},
    {kAstoreDat, ReadAlienFile, kAlienNeeds, kTabKlimazelle, 1, false},
    {kTransferDat, ReadTransferFile, kTransferNeeds, kTabTransfer, 1, false},
    {kResearchDat, ReadResearchFile, kResearchNeeds, -1, 1, false},
    {kUpDat, ReadUfopaediaFile, kUfopaediaNeeds, kTabUfopadie, 1, false},
    {kProductDat, ReadProductionFile, kProductionNeeds, -1, 1, false},
    {kProjectDat, ReadProjectFile, kProjectNeeds, -1, 1, false},
    {kFacilDat, ReadFacilityFile, kFacilityNeeds, -1, 1, false},
}};

// After the needs, each row gives the tab, the step's name and the text index naming what it
// writes. The craft row also fills the further members kCraftAlsoPatches, false, AfterCraftWrite
// and kCraftPatchesIfWhole, and the transfer row fills true and DropEndedTransfers; the others
// leave them at their defaults.
const std::array<SaveStep, kGameFileCount - 1> kSaveSteps = {{
    {kSaveInfoDat,
     WriteSaveInfo,
     kSameFor(kSaveInfoNeeds),
     kTabMisc,
     "WriteSaveInfo",
     kResPartSaveName,
     {}},
    {kLiglobDat, WriteMoney, kSameFor(kLiglobNeeds), kTabMisc, "WriteMoney", kResPartMoney, {}},
    {kUiglobDat, WriteYear, kSameFor(kUiglobNeeds), kTabMisc, "WriteYear", kResPartYear, {}},
    {kIglobDat,
     WriteDateTime,
     kSameFor(kIglobNeeds),
     kTabMisc,
     "WriteDateTime",
     kResPartDateTime,
     {}},
    {kBaseDat, WriteBaseFile, kBaseDatNeeds, kTabBase, "WriteBase", kResPartBases, {}},
    {kCraftDat, WriteCraftFile, kCraftNeeds, kTabFighter, "WriteCraft",
     Subject(CheckSubject::Craft), kCraftAlsoPatches, false, AfterCraftWrite, kCraftPatchesIfWhole},
    {kSoldierDat,
     WriteSoldierFile,
     kSoldierNeeds,
     kTabSoldier,
     "WriteSoldier",
     Subject(CheckSubject::Soldiers),
     {}},
    {kDiplomDat,
     WriteDiplomacy,
     kSameFor(kDiplomNeeds),
     kTabGelder,
     "WriteDiplomacy",
     kResPartFunding,
     {}},
    {kAstoreDat,
     WriteAlienFile,
     kAlienNeeds,
     kTabKlimazelle,
     "WriteAlien",
     Subject(CheckSubject::Aliens),
     {}},
    {kTransferDat,
     WriteTransferFile,
     kTransferNeeds,
     kTabTransfer,
     "WriteTransfer",
     Subject(CheckSubject::Transfers),
     {},
     true,
     DropEndedTransfers},
    {kResearchDat,
     WriteResearchFile,
     kResearchNeeds,
     kTabResearch,
     "WriteResearch",
     kResPartResearch,
     {}},
    {kProductDat,
     WriteProductionFile,
     kProductionNeeds,
     kTabResearch,
     "WriteProduction",
     kResPartProduction,
     {}},
    {kProjectDat,
     WriteProjectFile,
     kProjectNeeds,
     kTabResearch,
     "WriteProject",
     Subject(CheckSubject::Projects),
     {}},
    {kFacilDat,
     WriteFacilityFile,
     kFacilityNeeds,
     kTabResearch,
     "WriteFacility",
     kResPartFacilities,
     {}},
    {kUpDat,
     WriteUfopaediaFile,
     kUfopaediaNeeds,
     kTabUfopadie,
     "WriteUfopaedia",
     kResPartUfopaedia,
     {}},
}};

// There are two link steps: soldier transfers first, then craft transfers.
const std::array<LinkStep, 2> kLinks = {LinkSoldierTransfers, LinkCraftTransfers};

// Where each file's fields lie. The flag files and ASTORE.DAT hold single bytes only, and
// TRANSFER.DAT goes in whole once anything in it changed: they need none.
FileFields FieldsOf(int file, int gameKind) {
    // gameKind only matters for SOLDIER.DAT, BASE.DAT, CRAFT.DAT and PROJECT.DAT. Every file
    // without a case, ASTORE.DAT and TRANSFER.DAT among them, gets GlobalFileFields.
    switch (file) {
        case kSoldierDat:
            return SoldierFields(gameKind);
        case kBaseDat:
            return BaseDatFields(gameKind);
        case kCraftDat:
            return CraftDatFields(gameKind);
        case kLocDat:
            return CraftLocationFields();
        case kDiplomDat:
            return DiplomacyFields();
        case kProjectDat:
            return ProjectFields(gameKind);
        case kUiglobDat: {
            // UIGLOB.DAT gets its global fields followed by the craft counter fields in one list.
            FileFields fields = GlobalFileFields(file);
            const FileFields counters = CraftCounterFields();
            fields.fields.insert(fields.fields.end(), counters.fields.begin(),
                                 counters.fields.end());
            return fields;
        }
        default:
            return GlobalFileFields(file);
    }
}

}  // namespace

// FieldsOf is handed over as a function, so field layouts are worked out per call and per game
// kind.
const FileSteps kFileSteps{kLoadSteps, kSaveSteps, kLinks, FieldsOf};

}  // namespace vorlan
