#pragma once

#include <cstdint>

namespace vorlan {

// One contained alien of ASTORE.DAT. The record-list fields only; the record's own fields come with
// the file's reader.
struct TAlienTeil {
    std::int32_t number = 0;
};

}  // namespace vorlan
