#pragma once

namespace vorlan {

// ResTable entries of the changes window: the menu item, its title, what it says without and
// with changes (%d of them), the column headings, the two sections beside the changed-on-disk
// question with the mark of a record both touched ('%s' its name), that window's title and
// words, the words and button of the list before a save, the restore choice's details, and the
// setting of the configuration panel.
inline constexpr int kResChangesMenu = 236;
inline constexpr int kResChangesTitle = 237;
inline constexpr int kResNoChanges = 238;
inline constexpr int kResChangeCount = 239;
inline constexpr int kResChangesField = 240;
inline constexpr int kResChangesBefore = 241;
inline constexpr int kResChangesAfter = 242;
inline constexpr int kResGameChanged = 244;
inline constexpr int kResPlayerChanged = 245;
inline constexpr int kResChangedByBoth = 246;
inline constexpr int kResDiskChangesTitle = 247;
inline constexpr int kResDiskChangesSummary = 248;
inline constexpr int kResSaveChangesSummary = 249;
inline constexpr int kResSaveButton = 250;
inline constexpr int kResRestoreChanges = 251;
inline constexpr int kResRestoreNoChanges = 252;
inline constexpr int kResShowChangesSetting = 253;

}  // namespace vorlan
