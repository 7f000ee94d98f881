#pragma once

#include "session/slots.h"

namespace vorlan {

// ResTable entries of the launcher, its configuration and the game-property windows.
inline constexpr int kResWelcome = 48;
inline constexpr int kResLauncherExit = 61;
inline constexpr int kResConfiguration = 62;
inline constexpr int kResBanner = 63;
// kResUfoName and kResXComName, the games' names, are the slot list's too.
inline constexpr int kResSaveMode = 66;
inline constexpr int kResMainMode = 67;
inline constexpr int kResMainModeHint = 68;
inline constexpr int kResCancel = 69;
inline constexpr int kResConfigTitle = 70;
inline constexpr int kResOk = 71;
inline constexpr int kResFolderHint = 72;
inline constexpr int kResChooseFolder = 73;
// The folder typed for a game (its name as %s) does not exist.
inline constexpr int kResFolderMissing = 74;
inline constexpr int kResNoticeTitle = 75;
inline constexpr int kResConfigReadFailed = 76;
inline constexpr int kResUfoStubTitle = 77;
inline constexpr int kResXComStubTitle = 78;
inline constexpr int kResStubNote = 79;
// A folder field holds saves of the other game; a game button without a folder.
inline constexpr int kResOtherGameFolder = 256;
inline constexpr int kResGameNotInstalled = 257;
// The search for the games: its button, its progress (%s the folder being searched), the list of
// what it found, its title and question, nothing found, and the greeting's offer to search.
inline constexpr int kResSearchButton = 258;
inline constexpr int kResSearchProgress = 259;
inline constexpr int kResSearchTitle = 260;
inline constexpr int kResSearchLabel = 261;
inline constexpr int kResSearchNothing = 262;
inline constexpr int kResWelcomeSearch = 263;

}  // namespace vorlan
