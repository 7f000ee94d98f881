#pragma once

#include <string>

namespace vorlan {

class TText;

// ResTable: why a backup or a restore cannot use a file (%s the file).
inline constexpr int kResBackupLacks = 68;
inline constexpr int kResWrongSize = 69;
inline constexpr int kResNotRegular = 70;
// ResTable: a folder given with a NUL character, which the system would cut short.
inline constexpr int kResNulInPath = 71;
// ResTable: no backup of the slot has the name (%s).
inline constexpr int kResNoSuchBackup = 72;
// ResTable: the system's reasons, in the program's language.
inline constexpr int kResDiskFull = 73;
inline constexpr int kResAccessDenied = 74;
inline constexpr int kResReadOnlyDisk = 75;
inline constexpr int kResNotFound = 76;
inline constexpr int kResIsLink = 77;
inline constexpr int kResIoError = 78;
inline constexpr int kResExists = 79;
// ResTable: any other system error (%d its number); the system's own words follow.
inline constexpr int kResSystemError = 80;

// The system's reason for the error number, in the language file's words.
std::string SystemReason(const TText& res, int error);
// "path: reason".
std::string FileFailure(const TText& res, const std::string& path, int error);

}  // namespace vorlan
