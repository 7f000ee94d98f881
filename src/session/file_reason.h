#pragma once

#include <string>

namespace vorlan {

class TText;

// ResTable: why a backup or a restore cannot use a file (%s the file).
inline constexpr int kResBackupLacks = 96;
inline constexpr int kResWrongSize = 97;
inline constexpr int kResNotRegular = 98;
// ResTable: a folder given with a NUL character, which the system would cut short.
inline constexpr int kResNulInPath = 99;
// ResTable: no backup of the slot has the name (%s).
inline constexpr int kResNoSuchBackup = 100;
// ResTable: the system's reasons, in the program's language.
inline constexpr int kResDiskFull = 101;
inline constexpr int kResAccessDenied = 102;
inline constexpr int kResReadOnlyDisk = 103;
inline constexpr int kResNotFound = 104;
inline constexpr int kResIsLink = 105;
inline constexpr int kResIoError = 106;
inline constexpr int kResExists = 107;
// ResTable: any other system error (%d its number); the system's own words follow.
inline constexpr int kResSystemError = 108;
// ResTable: a save stopped before writing because another program holds game files (%s them);
// the reason of a file another program holds.
inline constexpr int kResFileInUse = 205;
inline constexpr int kResInUse = 206;
// ResTable: the journal of a save could not be written (%s why), so nothing was; a save cut short
// was put back at the opening; a save's journal the slot's files no longer match (%s the journal).
inline constexpr int kResJournalFailed = 207;
inline constexpr int kResSaveRolledBack = 208;
inline constexpr int kResJournalConflict = 209;
// ResTable: a save that failed on the disk put every file it had written back; one whose files
// could not all be put back (%s the journal that puts them back at the next opening).
inline constexpr int kResSavePutBack = 272;
inline constexpr int kResPutBackFailed = 273;
// ResTable: a save that wrote everything it could names the files it left alone (%s them), missing
// or too short at the load.
inline constexpr int kResFilesLeftAlone = 274;

// The system's reason for the error number, in the language file's words.
std::string SystemReason(const TText& res, int error);
// "path: reason".
std::string FileFailure(const TText& res, const std::string& path, int error);

}  // namespace vorlan
