#pragma once

#include <cstdint>

#include "transfers/transfer_record.h"

namespace vorlan {

// One craft of CRAFT.DAT. The record-list fields and the link to the transfer that moves the
// craft; the record's own fields come with the file's reader.
struct TCraftTeil {
    std::int32_t number = 0;
    TransferId transfer = kNoTransfer;
};

}  // namespace vorlan
