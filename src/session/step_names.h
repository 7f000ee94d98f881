/*
 * ResTable numbers for the edit menu, for the names of the steps the undo history records, and for
 * the status-bar texts after an undo or redo. The step numbers are laid out so that each tab's
 * steps form one unbroken run.
 */
#pragma once

namespace vorlan {

// ResTable: the menu "Bearbeiten", and the names of the steps the history can undo and redo.
inline constexpr int kResEditMenu = 148;
// The texts for undo and redo in general, and the texts that name a particular step.
inline constexpr int kResUndoMenu = 149;
inline constexpr int kResRedoMenu = 150;
inline constexpr int kResUndoStepMenu = 151;
inline constexpr int kResRedoStepMenu = 152;
// A step that belongs to no tab; TabOfStep gives it no place.
inline constexpr int kResStepOther = 153;
// From here to 190, TabOfStep maps each run of numbers to one tab by its first and last member. A
// number put between two members of a run belongs to that run's tab.
inline constexpr int kResStepSoldierTaken = 154;
inline constexpr int kResStepSoldierRestored = 155;
inline constexpr int kResStepSoldierRemoved = 156;
inline constexpr int kResStepSoldierAdded = 157;
inline constexpr int kResStepSoldierTools = 158;
inline constexpr int kResStepCraftAdded = 159;
inline constexpr int kResStepCraftRemoved = 160;
inline constexpr int kResStepCraftChanged = 161;
inline constexpr int kResStepCraftFilled = 162;
inline constexpr int kResStepCraftRestored = 163;
inline constexpr int kResStepCraftStores = 164;
inline constexpr int kResStepAlienAdded = 165;
inline constexpr int kResStepAlienRemoved = 166;
inline constexpr int kResStepAlienChanged = 167;
inline constexpr int kResStepAlienRestored = 168;
inline constexpr int kResStepTransferAdded = 169;
inline constexpr int kResStepTransferRemoved = 170;
inline constexpr int kResStepTransferChanged = 171;
inline constexpr int kResStepTransferRestored = 172;
// Last of the transfer run, which starts at 169.
inline constexpr int kResStepTransfersHour = 173;
inline constexpr int kResStepBaseLayout = 174;
inline constexpr int kResStepBaseFinished = 175;
inline constexpr int kResStepBaseRestored = 176;
inline constexpr int kResStepBaseStores = 177;
inline constexpr int kResStepBaseName = 178;
inline constexpr int kResStepBaseExtra = 179;
inline constexpr int kResStepSaveName = 180;
inline constexpr int kResStepMoney = 181;
inline constexpr int kResStepDate = 182;
inline constexpr int kResStepFunding = 183;
inline constexpr int kResStepFundingRestored = 184;
inline constexpr int kResStepResearch = 185;
inline constexpr int kResStepResearchAll = 186;
inline constexpr int kResStepResearchRestored = 187;
inline constexpr int kResStepUnlock = 188;
inline constexpr int kResStepProjects = 189;
// Stands alone, and maps to the Ufopaedia tab.
inline constexpr int kResStepUfopaedia = 190;
// ResTable: a facility taken away from a base's layout.
inline constexpr int kResStepBaseCleared = 266;
// ResTable: the status bar after an undo and a redo (%s the step).
inline constexpr int kResStatusUndone = 264;
// Together with 264, the only texts here that take the step's name as %s.
inline constexpr int kResStatusRedone = 265;

}  // namespace vorlan
