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

// What a transfer carries.
enum TransferKind : std::uint8_t {
    kTransferItem = 0,
    kTransferCraft = 1,
    kTransferSoldier = 2,
    kTransferScientists = 3,
    kTransferEngineers = 4,
    // A live alien on its way to another base's containment; its reference is the alien's
    // ASTORE.DAT record.
    kTransferLiveAlien = 5,
};

// The origin of a purchase: the seller, not a base.
inline constexpr std::uint8_t kFromSeller = 255;

// One transfer of TRANSFER.DAT. Bases are LOC.DAT record numbers.
struct TTransTeil {
    std::int32_t number = 0;
    TransferId id = NewTransferId();
    std::uint8_t origin = 0;
    std::uint8_t destination = 0;
    // Hours until arrival; 0 ends the transfer: it is dropped at the next save, unless the file
    // holds it so.
    std::uint8_t hours = 0;
    std::uint8_t kind = kTransferItem;
    // The games keep the quantity in one byte; a record whose quantity is 0 is unused.
    std::uint8_t quantity = 0;
    // Kind 0: the item (a BASE.DAT stores word); 1: the craft's LOC.DAT record, or the craft type
    // when bought (origin 255); 2: the soldier's SOLDIER.DAT record; 5: the alien's ASTORE.DAT
    // record; 3 and 4: 0.
    std::int16_t reference = 0;
    // Byte 7 of the record is not part of the quantity; it goes back as the file had it.
    std::uint8_t byte7 = 0;
    // The file holds this transfer with 0 hours, as the games leave a delivery they have made:
    // it stays listed and in the file at 0 hours, unlike one the editor ended.
    bool zeroInFile = false;

    bool operator==(const TTransTeil&) const = default;
};

}  // namespace vorlan
