#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlan {

class TText;

// A file to put into a slot folder: its name there and its bytes.
struct SlotFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// What replacing a slot's files came to. Once `committed`, the new files are bound to arrive: a
// failure after that point is completed by the next CompleteInterruptedRestore.
struct ReplaceResult {
    bool ok = false;
    bool committed = false;
    std::string error;
};

// Replaces the files of a slot folder all or nothing. Each new file is first written beside its
// target as NAME.vorlan-neu (created exclusively, never through a link) and synced; then a small
// journal naming them is written and synced, and only then is each renamed over its target. A
// stop at any moment leaves the old files with stray staged ones (no journal: removed at the next
// start) or a journal whose renames the next start completes.
ReplaceResult ReplaceSlotFiles(const std::string& slotFolder, const std::vector<SlotFile>& files,
                               const TText& res);

// Whether a stopped ReplaceSlotFiles left anything in the slot folder: a journal or staged files.
bool HasUnfinishedRestore(const std::string& slotFolder);

// Finishes what a stopped ReplaceSlotFiles left in the slot folder: with a journal, the staged
// files are renamed over their targets; without one, staged files are removed. Everything that
// opens a slot calls this first. False when something could not be done.
bool CompleteInterruptedRestore(const std::string& slotFolder);

// Called after every file operation of ReplaceSlotFiles when set: the tests stop a restore dead
// at each point in turn with it.
using RestoreStepHook = void (*)();
void SetRestoreStepHook(RestoreStepHook hook);

}  // namespace vorlan
