#pragma once

#include <vector>

#include "session/file_table.h"

namespace vorlan {

// TRANSFER.DAT: 100 records of 8 bytes in both games.
inline constexpr int kTransferRecords = 100;
inline constexpr int kTransferRecordSize = 8;
inline constexpr FileNeeds kTransferNeeds{kTransferRecords * kTransferRecordSize,
                                          kTransferRecords* kTransferRecordSize};
// The quantities a transfer can carry: the games keep them in one byte.
inline constexpr int kMostTransferQuantity = 255;

// The load's step: every used record, in file order.
void ReadTransferFile(Session& session, const FileImage* image);
// The save's step: the transfers still under way, packed from record 0, then unused records.
// Ended transfers (0 hours) are left out.
bool WriteTransferFile(const Session& session, const TSpielDaten& data, SaveImages& images);
// After a save: the ended transfers are gone from the file, so they go from the list too.
void DropEndedTransfers(TSpielDaten& data, const SaveImages& written);

// The bytes of a record the writer owns: all eight.
std::vector<ByteRange> TransferOwnedRanges();

// A new transfer with these fields, appended to both data sets so that their lists stay aligned
// by position. OriginalData gets it ended (0 hours): it stands there for "not in the file", so the
// next save writes it. nullptr, after the list's box, when the list is full.
TTransTeil* MakeTransfer(TSpielDaten& current, TSpielDaten& original, const TTransTeil& fields);
// Ends a transfer: it stays listed until the next save, which drops it.
void EndTransfer(TTransTeil& transfer);
// Gives a transfer back what it held as last loaded or saved: the record of `original` with the
// same id. A transfer made since then stands there ended, so it ends here too.
void ReviveTransfer(TTransTeil& transfer, const TTrans& original);

}  // namespace vorlan
