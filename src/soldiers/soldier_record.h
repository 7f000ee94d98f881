#pragma once

#include <cstdint>
#include <string>

#include "transfers/transfer_record.h"

namespace vorlan {

// One soldier of SOLDIER.DAT. The record-list fields and the link to the transfer that moves the
// soldier; the soldier's own fields come with the soldier file's reader.
struct TSoldatTeil {
    std::int32_t number = 0;
    std::string name;
    TransferId transfer = kNoTransfer;
};

}  // namespace vorlan
