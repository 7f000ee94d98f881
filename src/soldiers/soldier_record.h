#pragma once

#include <cstdint>
#include <string>

namespace vorlan {

// One soldier of SOLDIER.DAT. The record-list fields only; the soldier's own fields come with the
// soldier file's reader.
struct TSoldatTeil {
    std::int32_t number = 0;
    std::string name;
};

// Copies what a record holds, never its number (that is its place in its own list).
inline void CopyRecordFields(TSoldatTeil& target, const TSoldatTeil& source) {
    target.name = source.name;
}

}  // namespace vorlan
