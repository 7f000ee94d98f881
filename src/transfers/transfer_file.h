#pragma once

#include <vector>

#include "session/file_steps.h"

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
// The save's step: the transfers still under way and those the file holds at 0 hours, packed
// from record 0, then unused records. Transfers the editor ended are left out.
bool WriteTransferFile(const Session& session, const TSpielDaten& data, SaveImages& images);
// After a save: the transfers the editor ended are gone from the file, so they go from the list
// too.
void DropEndedTransfers(TSpielDaten& data, const SaveImages& written);

// The bytes of a record the writer owns: all eight.
std::vector<ByteRange> TransferOwnedRanges();

}  // namespace vorlan
