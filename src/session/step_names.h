#pragma once

namespace vorlan {

// ResTable: the menu "Bearbeiten", and the names of the steps the history can undo and redo.
inline constexpr int kResEditMenu = 61;
inline constexpr int kResUndoMenu = 62;
inline constexpr int kResRedoMenu = 63;
inline constexpr int kResUndoStepMenu = 64;
inline constexpr int kResRedoStepMenu = 65;
inline constexpr int kResStepOther = 66;
inline constexpr int kResStepSoldierTaken = 67;
inline constexpr int kResStepSoldierRestored = 68;
inline constexpr int kResStepSoldierRemoved = 69;
inline constexpr int kResStepSoldierAdded = 70;
inline constexpr int kResStepSoldierTools = 71;
inline constexpr int kResStepCraftAdded = 72;
inline constexpr int kResStepCraftRemoved = 73;
inline constexpr int kResStepCraftChanged = 74;
inline constexpr int kResStepCraftFilled = 75;
inline constexpr int kResStepCraftRestored = 76;
inline constexpr int kResStepCraftStores = 77;
inline constexpr int kResStepAlienAdded = 78;
inline constexpr int kResStepAlienRemoved = 79;
inline constexpr int kResStepAlienChanged = 80;
inline constexpr int kResStepAlienRestored = 81;
inline constexpr int kResStepTransferAdded = 82;
inline constexpr int kResStepTransferRemoved = 83;
inline constexpr int kResStepTransferChanged = 84;
inline constexpr int kResStepTransferRestored = 85;
inline constexpr int kResStepTransfersHour = 86;
inline constexpr int kResStepBaseLayout = 87;
inline constexpr int kResStepBaseFinished = 88;
inline constexpr int kResStepBaseRestored = 89;
inline constexpr int kResStepBaseStores = 90;
inline constexpr int kResStepBaseName = 91;
inline constexpr int kResStepBaseExtra = 92;
inline constexpr int kResStepSaveName = 93;
inline constexpr int kResStepMoney = 94;
inline constexpr int kResStepDate = 95;
inline constexpr int kResStepFunding = 96;
inline constexpr int kResStepFundingRestored = 97;
inline constexpr int kResStepResearch = 98;
inline constexpr int kResStepResearchAll = 99;
inline constexpr int kResStepResearchRestored = 100;
inline constexpr int kResStepUnlock = 101;
inline constexpr int kResStepProjects = 102;
inline constexpr int kResStepUfopaedia = 103;

}  // namespace vorlan
