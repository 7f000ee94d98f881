#pragma once

#include <string>

namespace vorlan {

// Whether the text names a folder that can be opened. An empty text does not.
bool FolderExists(const std::string& folder);

// Whether anything is there by that name (a link counts by what it points to).
bool FileExists(const std::string& path);

// The program's working folder.
std::string WorkingFolder();

// The folder of Vorlan.cfg and of a language file the player puts beside it. On Windows: the
// program's own folder when a Vorlan.cfg lies there or the user may write there (a copy unpacked
// anywhere, taken along on a stick), else the user's settings folder (a copy below Program
// Files). Elsewhere the working folder, as a program started from a shell expects.
std::string SettingsFolder(const std::string& working, const std::string& program);

// The folder with a path separator at its end, unless it already ends in one of '/' and '\'.
std::string WithTrailingSeparator(const std::string& folder);

// Where the shipped language files lie: beside the program in a build folder, else in
// share/vorlan beside the bin folder of an installed program. Both end in a separator.
std::string ProgramDataFolder(const std::string& programFolder);

}  // namespace vorlan
