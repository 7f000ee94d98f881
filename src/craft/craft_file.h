#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "links/craft_location.h"
#include "session/file_steps.h"

namespace vorlan {

// CRAFT.DAT: fifty records of 104 bytes (UFO) or 110 bytes (TFTD).
inline constexpr FileNeeds kCraftNeeds{50 * 104, 50 * 110};
// The craft writer also places craft in LOC.DAT and, for UFO, keeps the game's craft counters in
// UIGLOB.DAT ahead of the numbers it gives new craft. A UIGLOB.DAT missing or short holds no
// counters it could keep, so the craft are written without it.
inline constexpr std::array<int, 1> kCraftAlsoPatches{kLocDat};
inline constexpr std::array<int, 1> kCraftPatchesIfWhole{kUiglobDat};

// What a LOC.DAT record of an X-Com craft holds where the craft writer reads or writes it.
inline constexpr std::uint8_t kLocationFree = 0;
inline constexpr std::uint8_t kLocationCraft = 2;
inline constexpr int kLocationNumberOffset = 10;
// 0 at a base, 1 in transfer.
inline constexpr int kLocationTransferOffset = 14;

// The load's step: every X-Com craft of the file, in slot order; CraftSlot and CraftLoc follow.
void ReadCraftFile(Session& session, const FileImage* image);
// The save's step: kept craft into their records (craft number and transfer state into their
// location records), removed craft cleared in both files, and each craft added since the last
// save into the first free record of each file. False when an added craft finds no free record.
bool WriteCraftFile(const Session& session, const TSpielDaten& data, SaveImages& images);
// After a save: added craft learn their records, removed craft leave the list.
void AfterCraftWrite(TSpielDaten& data, const SaveImages& written);
// The link step: each craft in transfer names the transfer that carries it.
void LinkCraftTransfers(Session& session);

// The bytes of a kept craft's LOC.DAT record the writer may change.
std::vector<ByteRange> CraftLocationOwnedRanges();
// Where the words the craft writer writes lie: in each LOC.DAT record (the craft's number, which
// a new craft gets as a word, and its transfer state), and UFO's craft counters in UIGLOB.DAT.
FileFields CraftLocationFields();
FileFields CraftCounterFields();

}  // namespace vorlan
