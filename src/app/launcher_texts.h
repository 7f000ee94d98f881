#pragma once

namespace vorlan {

// ResTable entries of the launcher, its configuration and the game-property windows.
inline constexpr int kResWelcome = 48;
inline constexpr int kResLauncherExit = 61;
inline constexpr int kResConfiguration = 62;
inline constexpr int kResBanner = 63;
inline constexpr int kResUfoName = 64;
inline constexpr int kResXComName = 65;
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

}  // namespace vorlan
