#pragma once

namespace vorlan {

// ResTable entries of checking a save in the editor: the menu item, the panel's title, what it
// says without and with findings (%d of them), the group of a base ('%s') and of findings at no
// base, the end of the question before a take-over, the opening of the save's question (one new
// finding, %d of them) and its end, the buttons "Anzeigen" and "Schließen".
inline constexpr int kResCheckMenu = 192;
inline constexpr int kResCheckTitle = 193;
inline constexpr int kResNoFindings = 194;
inline constexpr int kResFindingCount = 195;
inline constexpr int kResFindingBase = 196;
inline constexpr int kResFindingNoBase = 197;
inline constexpr int kResKeepBeyondLimits = 198;
inline constexpr int kResOneNewFinding = 199;
inline constexpr int kResNewFindings = 200;
inline constexpr int kResSaveBeyondLimits = 201;
inline constexpr int kResShowFindings = 202;
inline constexpr int kResCloseFindings = 203;

}  // namespace vorlan
