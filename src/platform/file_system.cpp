/*
 * Reads a whole file up to a size limit and writes a new file, using the File layer's open, read,
 * write, sync and close calls. It also keeps the optional after-call hook. Each function returns 0
 * or an errno-style code.
 */
#include "platform/file_system.h"

#include <cerrno>

// What the layer builds from its own calls, the same on every system.

namespace vorlan::sys {

namespace {

CallHook callHook = nullptr;

}  // namespace

void SetCallHook(CallHook hook) {
    callHook = hook;
}

void AfterCall() {
    if (callHook != nullptr) callHook();
}

int ReadWholeFile(const std::string& path, std::uint64_t maxBytes, bool followLinks,
                  std::vector<std::uint8_t>& bytes) {
    int error = 0;
    File file = File::Open(path, followLinks ? File::Mode::Read : File::Mode::ReadNoFollow, error);
    if (error != 0) return error;
    // A file larger than maxBytes is refused with EFBIG before the buffer is sized.
    if (static_cast<std::uint64_t>(file.Size()) > maxBytes) return EFBIG;
    bytes.resize(static_cast<std::size_t>(file.Size()));
    return file.ReadAt(0, bytes);
}

int WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 std::uint32_t permissions) {
    int error = 0;
    File file = File::CreateNew(path, permissions, error);
    if (error != 0) return error;
    // Each step runs only after the one before returned 0, so the caller gets the first nonzero
    // code.
    if (const int written = file.WriteAt(0, bytes)) return written;
    if (const int synced = file.Sync()) return synced;
    return file.Close();
}

}  // namespace vorlan::sys
