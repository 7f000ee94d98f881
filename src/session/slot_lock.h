#pragma once

#include <chrono>
#include <string>

#include "platform/file_system.h"

namespace vorlan {

// The lock file in a slot folder. A Vorlan that writes into the slot (a save, a restore) or
// completes what a stopped one left there holds its lock; readers never need it. It is no part
// of the save: backups skip it.
inline constexpr const char* kSlotLockFile = ".vorlan-sperre";
// ResTable: another Vorlan is writing into the slot (%s the slot folder), so nothing was written.
inline constexpr int kResSlotBusy = 275;

// Takes the slot's lock, waiting a moment while another Vorlan holds it; not held after that
// (error EBUSY), nor when the lock file cannot be made (the folder is read-only, say).
sys::FileLock LockSlot(const std::string& slotFolder, int& error);
// Takes the lock only when no other Vorlan holds it now: a reader that would tidy up what a
// stopped writer left does so only while nobody writes.
sys::FileLock LockSlotIfFree(const std::string& slotFolder);

// How long LockSlot waits for another Vorlan to finish writing.
void SetSlotLockWait(std::chrono::milliseconds wait);

}  // namespace vorlan
