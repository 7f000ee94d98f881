#pragma once

#include <cstdint>

namespace vorlan {

// One contained alien of ASTORE.DAT. The record-list fields only; the record's own fields come with
// the file's reader.
struct TAlienTeil {
    std::int32_t number = 0;
};

// Copies what a record holds, never its number (that is its place in its own list).
inline void CopyRecordFields(TAlienTeil& /*target*/, const TAlienTeil& /*source*/) {}

}  // namespace vorlan
