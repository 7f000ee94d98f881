#pragma once

#include "session/file_steps.h"

namespace vorlan {

// BASE.DAT holds eight records: 292 bytes each in UFO, 296 in TFTD.
inline constexpr FileNeeds kBaseDatNeeds{8 * 292, 8 * 296};

// The load's BASE.DAT step: fills the current base list with its eight records, names the slots
// without a base after ResTable 2 and lists the existing slots in BaseOrder. Needs BaseLoc from
// LOC.DAT.
void ReadBaseFile(Session& session, const FileImage* image);

// The save's BASE.DAT step: encodes the name, layout, build days, staff and stores of every
// existing base; every other byte of the file keeps its value. False when a base record is
// missing from the list.
bool WriteBaseFile(const Session& session, const TSpielDaten& data, SaveImages& images);

}  // namespace vorlan
