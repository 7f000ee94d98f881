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
// ResTable: the games as the launcher's buttons name them.
inline constexpr int kResUfoName = 64;
inline constexpr int kResXComName = 65;
// ResTable: the mark of a slot whose files belong to the other game (%s that game), and the
// message when it is opened (%s the slot folder, the game its files belong to, the game chosen).
inline constexpr int kResOtherGameMark = 254;
inline constexpr int kResOtherGameSlot = 255;

// The game (0 UFO, 1 TFTD) as the launcher names it, in the language file's words.
std::string GameName(const TText& resTable, int gameKind);
// The message for a slot folder whose files belong to `filesGame` while `chosenGame` was chosen.
std::string OtherGameText(const TText& resTable, const std::string& slotFolder, int filesGame,
                          int chosenGame);

// One slot button: its caption (the save's name) and whether it can be opened.
struct SlotEntry {
    std::string name;  // Windows-1252
    bool enabled = false;
    // The slot can be read but not written: it opens for viewing only.
    bool readOnly = false;
    // The game its files' sizes tell; nothing when they tell none.
    std::optional<int> game;
    // Its files belong to the other game than the one chosen: it is not opened.
    bool otherGame = false;
};

// The ten slots of a game folder. A slot whose SAVEINFO.DAT cannot be read shows ResTable 1
// ("--- Unknown ---") and is disabled; one whose files cannot be written shows its name with the
// mark ResTable 50 ("(schreibgeschützt)"); one whose files belong to the other game than
// `gameKind` shows the mark ResTable 223 naming that game. Without a game, no slot is the other
// game's.
std::array<SlotEntry, kSlotCount> ScanSlots(const std::string& gameFolder, const TText& resTable,
                                            std::optional<int> gameKind = std::nullopt);

// Whether any game file in the slot folder can be read but not written: a file without any write
// permission (a copy from a CD), one that the system refuses to open for writing, or a symbolic
// link. Files that are missing do not count; the load reports them.
bool SlotWriteProtected(const std::string& slotFolder);
// The same test for one file that is open for reading already, opened by `path`: a load finds
// out from its own opening, without looking every file up again.
bool WriteProtected(const GameFile& file, const std::string& path);
// The same test for one file by its path.
bool WriteProtected(const std::string& path);

// The game whose saves the game folder's slots hold, told by their files' sizes; nothing when no
// slot tells a game or they disagree.
std::optional<int> GameOfSaves(const std::string& gameFolder);

// When the game folder is missing or holds none of GAME_1 .. GAME_10, says so once with
// ResTable 49 naming the folder, and returns true.
bool ReportMissingSlots(const std::string& gameFolder, const TText& resTable, Dialogs& dialogs);

}  // namespace vorlan
