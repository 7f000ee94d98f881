/*
 * Turns system error numbers into reasons from the program's text table. Related errors share one
 * entry.
 */
#include "session/file_reason.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

std::string SystemReason(const TText& res, int error) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
        case EFBIG:
            return GetTextFmt(res, kResDiskFull);
        case EACCES:
        case EPERM:
            return GetTextFmt(res, kResAccessDenied);
        case EROFS:
            return GetTextFmt(res, kResReadOnlyDisk);
        case ENOENT:
        case ENOTDIR:
            return GetTextFmt(res, kResNotFound);
        case ELOOP:
            return GetTextFmt(res, kResIsLink);
        case EIO:
            return GetTextFmt(res, kResIoError);
        case EEXIST:
        case ENOTEMPTY:
            return GetTextFmt(res, kResExists);
        case EBUSY:
            return GetTextFmt(res, kResInUse);
        default:
            break;
    }
    // An error with no case gets entry 108 with %d replaced by the number, or the default text
    // given here, and then strerror's words in parentheses.
    return FormatText(GetTextOr(res, kResSystemError, "Systemfehler %d"), {std::int64_t{error}}) +
           " (" + std::strerror(error) + ")";
}

std::string FileFailure(const TText& res, const std::string& path, int error) {
    return path + ": " + SystemReason(res, error);
}

}  // namespace vorlan
