#pragma once

namespace vorlan {

class Session;

// The load's BASE.DAT step: fills the current base list with its eight records, names the slots
// without a base after ResTable 2 and lists the existing slots in BaseOrder. Needs BaseLoc from
// LOC.DAT.
void ReadBaseFile(Session& session);

// The save's BASE.DAT step: patches the name, layout, build days, staff and stores of every
// existing base into the open file; every other byte of the file keeps its value.
void WriteBaseFile(Session& session);

}  // namespace vorlan
