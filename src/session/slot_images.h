#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/game_file.h"
#include "session/session.h"

namespace vorlan {

// ResTable: the question when the open slot's files changed on disk since the editor last read or
// wrote them (%s the files), the number of files the edits change (%d), its title and buttons.
inline constexpr int kResSlotChanged = 89;
inline constexpr int kResEditsLost = 90;
inline constexpr int kResSlotChangedTitle = 91;
inline constexpr int kResReloadButton = 92;
inline constexpr int kResSaveAnywayButton = 93;
inline constexpr int kResCancelButton = 94;

// The sixteen game files of a folder as they lay there at one moment, in the order of the FileOk
// flags: each file's bytes, or nothing when it could not be read.
using SlotImages = std::array<std::optional<FileImage>, kGameFileCount>;

// Reads the game files of a slot or backup folder (names in any letter case).
SlotImages ReadSlotImages(const std::string& folder);

// The files (GameFileIndex) in which two states differ.
std::vector<int> ChangedFiles(const SlotImages& before, const SlotImages& after);

// The game file's index (GameFileIndex) of a name in any letter case; -1 for any other name.
int GameFileIndexOf(std::string_view name);

// Whether the name is one of the sixteen game files' in any letter case: journals name only
// those, so a planted journal cannot make the program write or rename anything else.
bool IsGameFileName(std::string_view name);

// Whether a file of that size can be the game file of the game (0 UFO, 1 TFTD).
bool SizeFitsGame(int file, int gameKind, std::int64_t size);

// The sizes of the game files in a folder, in the order of the FileOk flags; nothing for a file
// that is not there.
using SlotSizes = std::array<std::optional<std::int64_t>, kGameFileCount>;

// The game the files belong to, told by the files whose sizes differ between the games
// (BASE.DAT, SOLDIER.DAT, CRAFT.DAT, UP.DAT, ...): nothing when no such file fits one game only,
// or when some fit one game and some the other. A damaged file that fits neither game does not
// hide the game the others tell.
std::optional<int> GameOfSizes(const SlotSizes& sizes);
// The sizes of the game files of a folder (names in any letter case), from one look at the
// folder; a file behind a symbolic link is looked at where it points, as the load reads it.
SlotSizes SizesInFolder(const std::string& folder);
// GameOfSizes of the folder's files.
std::optional<int> GameOfFolder(const std::string& folder);

// The game files of the slot folder that are symbolic links: a slot holding one is never written.
std::vector<std::string> LinkedGameFiles(const std::string& slotFolder);
// The game files of the slot folder that have another name (hard links): a save would change the
// file under that name too, so such a slot is never written either.
std::vector<std::string> HardLinkedGameFiles(const std::string& slotFolder);

}  // namespace vorlan
