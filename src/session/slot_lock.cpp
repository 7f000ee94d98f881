#include "session/slot_lock.h"

#include <cerrno>
#include <thread>

#include "util/paths.h"

namespace vorlan {

namespace {

// A save or a restore holds the lock for well under a second; a little more is waited, so that
// two scripts run at once both succeed, one after the other.
std::chrono::milliseconds lockWait{3000};
constexpr std::chrono::milliseconds kRetryEvery{50};

std::string LockPath(const std::string& slotFolder) {
    return WithTrailingSeparator(slotFolder) + kSlotLockFile;
}

}  // namespace

sys::FileLock LockSlot(const std::string& slotFolder, int& error) {
    const auto until = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        sys::FileLock lock = sys::FileLock::TryTake(LockPath(slotFolder), error);
        if (error != EBUSY || std::chrono::steady_clock::now() >= until) return lock;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

sys::FileLock LockSlotIfFree(const std::string& slotFolder) {
    int error = 0;
    return sys::FileLock::TryTake(LockPath(slotFolder), error);
}

void SetSlotLockWait(std::chrono::milliseconds wait) {
    lockWait = wait;
}

}  // namespace vorlan
