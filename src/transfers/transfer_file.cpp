/*
 * Maps the 8-byte records of TRANSFER.DAT onto the session's transfer list and back. One table,
 * kTransferRuns, gives each field's offset and width, and TransferMembers hands DecodeRuns and
 * EncodeRuns the matching TTransTeil member, so reading and writing share it. The load keeps
 * records whose quantity byte is set and notes which ones held 0 hours. The save packs the
 * transfers the editor has not ended from record 0 and zeroes the rest, and DropEndedTransfers
 * then takes the ended ones out of the list.
 */
#include "transfers/transfer_file.h"

#include <array>

#include "format/record_codec.h"

namespace vorlan {

namespace {

enum class TransferField { Origin, Destination, Hours, Kind, Reference, Quantity, Byte7 };
using TransferRun = FieldRun<TransferField>;

// The runs cover bytes 0 to 7 without gaps; the reference is the one two-byte field, signed, at
// bytes 4 and 5.
constexpr std::array kTransferRuns{
    TransferRun{TransferField::Origin, 0, Width::U8},
    TransferRun{TransferField::Destination, 1, Width::U8},
    TransferRun{TransferField::Hours, 2, Width::U8},
    TransferRun{TransferField::Kind, 3, Width::U8},
    TransferRun{TransferField::Reference, 4, Width::I16},
    TransferRun{TransferField::Quantity, 6, Width::U8},
    TransferRun{TransferField::Byte7, 7, Width::U8},
};
// Has to match the Quantity run's offset; the reader tests this byte before it decodes anything.
constexpr int kQuantityOffset = 6;

// A template so that one switch serves a mutable transfer for decoding and a const one for
// encoding.
template <class Transfer, class Visit>
void TransferMember(Transfer& transfer, TransferField field, Visit visit) {
    switch (field) {
        case TransferField::Origin:
            return visit(transfer.origin);
        case TransferField::Destination:
            return visit(transfer.destination);
        case TransferField::Hours:
            return visit(transfer.hours);
        case TransferField::Kind:
            return visit(transfer.kind);
        case TransferField::Reference:
            return visit(transfer.reference);
        case TransferField::Quantity:
            return visit(transfer.quantity);
        case TransferField::Byte7:
            return visit(transfer.byte7);
    }
}

template <class Transfer>
auto TransferMembers(Transfer& transfer) {
    return [&transfer](TransferField field, int, auto visit) {
        TransferMember(transfer, field, visit);
    };
}

// Ended by the editor: a transfer the file holds at 0 hours is not.
bool IsEnded(const TTransTeil& transfer) {
    return transfer.hours == 0 && !transfer.zeroInFile;
}

std::int64_t RecordStart(int record) {
    // Widened before multiplying; record 99 starts at byte 792.
    return static_cast<std::int64_t>(record) * kTransferRecordSize;
}

}  // namespace

void ReadTransferFile(Session& session, const FileImage* image) {
    TTrans& transfers = session.CurrentData.Transfers;
    transfers.Clear();
    if (image == nullptr) return;
    for (int record = 0; record < kTransferRecords; ++record) {
        const auto bytes = image->Slice(RecordStart(record), kTransferRecordSize);
        // The games use a record exactly when its quantity byte is set.
        if (bytes[kQuantityOffset] == 0) continue;
        // Append gives nullptr when the list is full; the tab is then hidden and the remaining
        // records are not read.
        TTransTeil* transfer = transfers.Append();
        if (transfer == nullptr) {
            session.HideTab(kTabTransfer);
            return;
        }
        DecodeRuns(bytes, kTransferRuns, TransferMembers(*transfer));
        transfer->zeroInFile = transfer->hours == 0;
    }
}

bool WriteTransferFile(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kTransferDat);
    if (image == nullptr) return false;
    int record = 0;
    for (const auto& transfer : data.Transfers.Records()) {
        // Skipping rather than stopping: once 100 records are written, any further transfer is
        // left out of the file.
        if (IsEnded(*transfer) || record == kTransferRecords) continue;
        const TTransTeil& kept = *transfer;
        EncodeRuns(image->Slice(RecordStart(record++), kTransferRecordSize), kTransferRuns,
                   TransferMembers(kept));
    }
    // A zeroed record has quantity 0, which the reader takes as unused.
    for (; record < kTransferRecords; ++record) {
        const auto bytes = image->Slice(RecordStart(record), kTransferRecordSize);
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    }
    return true;
}

void DropEndedTransfers(TSpielDaten& data, const SaveImages& /*written*/) {
    // Back to front, so a removal never shifts an index still to be visited; the list is
    // renumbered afterwards.
    for (std::int32_t i = data.Transfers.Count() - 1; i >= 0; --i) {
        if (IsEnded(*data.Transfers.Find(i))) data.Transfers.Remove(i);
    }
    data.Transfers.Renumber();
}

std::vector<ByteRange> TransferOwnedRanges() {
    return RunRanges(kTransferRuns);
}

}  // namespace vorlan
