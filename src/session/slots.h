#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "text/text_table.h"

namespace vorlan {

class Dialogs;
class FileImage;
class GameFile;

inline constexpr int kSlotCount = 10;

// The save's name in the 26-byte field of SAVEINFO.DAT at offset 2, also used by the slot list.
inline constexpr std::int64_t kSaveNameOffset = 2;
inline constexpr std::size_t kSaveNameField = 26;
inline constexpr std::size_t kSaveNameMaxLength = 25;

// The name field of a SAVEINFO.DAT image in Windows-1252; nothing when the file is too short.
std::optional<std::string> ReadSaveNameField(const FileImage& image);

// ResTable: the message for a game folder without slots (%s the folder), the mark of a slot
// whose files cannot be written, and the message when such a slot is opened.
inline constexpr int kResNoSlots = 49;
inline constexpr int kResReadOnlyMark = 50;
inline constexpr int kResReadOnlySlot = 51;
// ResTable: a game file of the slot is a symbolic link (%s): the slot opens read-only.
inline constexpr int kResLinkedGameFile = 95;
// ResTable: a game file has a second name (%s the file); the slot is only shown.
inline constexpr int kResHardLinkedGameFile = 210;

// One slot button: its caption (the save's name) and whether it can be opened.
struct SlotEntry {
    std::string name;  // Windows-1252
    bool enabled = false;
    // The slot can be read but not written: it opens for viewing only.
    bool readOnly = false;
};

// The ten slots of a game folder. A slot whose SAVEINFO.DAT cannot be read shows ResTable 1
// ("--- Unknown ---") and is disabled; one whose files cannot be written shows its name with the
// mark ResTable 50 ("(schreibgeschützt)").
std::array<SlotEntry, kSlotCount> ScanSlots(const std::string& gameFolder, const TText& resTable);

// Whether any game file in the slot folder can be read but not written: a file without any write
// permission (a copy from a CD), one that the system refuses to open for writing, or a symbolic
// link. Files that are missing do not count; the load reports them.
bool SlotWriteProtected(const std::string& slotFolder);
// The same test for one file that is open for reading already, opened by `path`: a load finds
// out from its own opening, without looking every file up again.
bool WriteProtected(const GameFile& file, const std::string& path);
// The same test for one file by its path.
bool WriteProtected(const std::string& path);

// When the game folder is missing or holds none of GAME_1 .. GAME_10, says so once with
// ResTable 49 naming the folder, and returns true.
bool ReportMissingSlots(const std::string& gameFolder, const TText& resTable, Dialogs& dialogs);

}  // namespace vorlan
