#pragma once

#include <cstdint>

namespace vorlan {

// One craft of CRAFT.DAT. The record-list fields only; the record's own fields come with the
// file's reader.
struct TCraftTeil {
    std::int32_t number = 0;
};

// Copies what a record holds, never its number (that is its place in its own list).
inline void CopyRecordFields(TCraftTeil& /*target*/, const TCraftTeil& /*source*/) {}

}  // namespace vorlan
