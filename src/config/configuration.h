#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "config/window_place.h"

namespace vorlan {

class Dialogs;
class TText;

// The settings of Vorlan.cfg. Paths are kept exactly as typed or picked.
struct Configuration {
    std::string UfoFolder;
    std::string XComFolder;
    std::string LanguagePath;
    // Where the backups of the slots go; empty for Vorlan-Sicherungen in the game folder.
    std::string BackupDir{};
    // EDITORWINDOW: where the editor window stood when last moved or resized; none before that.
    std::optional<WindowPlace> EditorWindow{};
    // SHOWCHANGES=1: a save first lists the changes it writes and asks.
    bool ShowChangesBeforeSave = false;
};

// A configuration file larger than this is no configuration file (it may be a device that never
// ends): it is refused as unreadable.
inline constexpr std::size_t kMaxConfigBytes = 64 * 1024;

// Reads UFO, XCOM, LANGUAGEFILE, BACKUPDIR, EDITORWINDOW and SHOWCHANGES (keys in any letter case;
// the later of two lines wins). Lines are read whole, and blanks around keys and values are
// dropped. A value holding a NUL character names no path and is ignored. Returns false when the
// file cannot be opened, is no regular file, or is larger than kMaxConfigBytes.
bool ReadConfiguration(Configuration& config, const std::string& configPath);

// Whether the program starts for the first time in this working folder: there is no
// configuration file at all. One that exists but cannot be read is an error, not a first start.
bool FirstStart(const std::string& configPath);

// Rewrites the UFO and XCOM lines (adding them when missing), the EDITORWINDOW line (added
// when there is a place to keep) and the SHOWCHANGES line (added when the setting is on) and keeps
// every other line of the file where it stands, so a hand-written LANGUAGEFILE line or a comment
// survives. On failure it shows the box Fehler 34 / title Fehler 33 and returns false.
bool WriteConfiguration(const Configuration& config, const std::string& configPath,
                        Dialogs& dialogs, const TText& errors);

}  // namespace vorlan
