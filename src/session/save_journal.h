#pragma once

#include <string>
#include <vector>

#include "format/game_file.h"

namespace vorlan {

// The name of a save's journal in the slot folder. It is no part of the save: backups skip it.
inline constexpr const char* kSaveJournal = ".vorlan-speichern";

// A game file as a save's journal keeps it: its name in the slot folder and its bytes before and
// after the save.
struct JournalFile {
    std::string name;
    FileImage before;
    FileImage after;
};

// Writes the journal of a save into the slot folder and makes it durable, before the save writes
// its first byte: a save killed halfway is then put back at the next opening. The error number,
// or 0; a save whose journal cannot be written writes nothing.
int WriteSaveJournal(const std::string& slotFolder, const std::vector<JournalFile>& files);
// Removes the journal once the save is over, whatever it came to.
void RemoveSaveJournal(const std::string& slotFolder);

enum class JournalOutcome {
    None,        // no journal: no save was cut short
    RolledBack,  // a save cut short was put back: every file holds what it held before
    Conflict,    // the files hold bytes the journal does not know: something wrote since
};
// Whether the slot folder holds a save's journal, whole or still being put together.
bool HasSaveJournal(const std::string& slotFolder);

// Puts back what a save cut short wrote. Only files that hold, in every byte, either what the
// journal says they held before or what the save meant to write are touched; when a file holds
// anything else (the game saved since), nothing is changed and the journal stays.
JournalOutcome RollBackInterruptedSave(const std::string& slotFolder);

}  // namespace vorlan
