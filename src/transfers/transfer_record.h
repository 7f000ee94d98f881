#pragma once

#include <atomic>
#include <cstdint>

namespace vorlan {

// A transfer's identity: soldiers and craft name the transfer that moves them by it, so that a
// removed transfer leaves nothing pointing into freed memory. Ids are never reused while the
// program runs; a copy of a record keeps its id, so a record of OriginalData and the matching
// record of CurrentData share one.
using TransferId = std::uint64_t;
inline constexpr TransferId kNoTransfer = 0;

inline TransferId NewTransferId() {
    static std::atomic<TransferId> last{kNoTransfer};
    return ++last;
}

// One transfer of TRANSFER.DAT. The record-list fields only; the record's own fields come with the
// file's reader.
struct TTransTeil {
    std::int32_t number = 0;
    TransferId id = NewTransferId();
};

}  // namespace vorlan
