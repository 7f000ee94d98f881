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
    // The LOC.DAT record of the craft the soldier is assigned to, -1 for none.
    std::int16_t craft = -1;
    TransferId transfer = kNoTransfer;
};

}  // namespace vorlan
