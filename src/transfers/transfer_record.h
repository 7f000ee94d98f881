#pragma once

#include <cstdint>

namespace vorlan {

// One transfer of TRANSFER.DAT. The record-list fields only; the record's own fields come with the
// file's reader.
struct TTransTeil {
    std::int32_t number = 0;
};

// Copies what a record holds, never its number (that is its place in its own list).
inline void CopyRecordFields(TTransTeil& /*target*/, const TTransTeil& /*source*/) {}

}  // namespace vorlan
