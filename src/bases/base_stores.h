#pragma once

#include <string_view>
#include <vector>

#include "model/base_record.h"

namespace vorlan {

inline constexpr int kMaxStoresQuantity = 32767;
// The staff counts are single bytes in the games' files.
inline constexpr int kMaxStaffQuantity = 255;

// Rows of the stores list: UFO shows the two staff counts first and stores entries 0..82 after
// them; TFTD shows stores entries 0..90 first and the staff counts in its last two rows.
int StoresRowCount(int gameKind);
// The row of staff count 1 (which = 0) or staff count 2 (which = 1).
int StaffRow(int gameKind, int which);
bool IsStaffRow(int gameKind, int row);
// The stores entry a row edits; -1 for a staff row.
int StoresEntryOfRow(int gameKind, int row);
// The row that shows a stores entry.
int StoresRowOfEntry(int gameKind, int entry);
// The DataTable entry that names a row, staff rows included.
int StoresRowNameEntry(int gameKind, int row);

// The quantities of every row as the stores panel shows them.
std::vector<int> StoresRowsOf(const TBasisTeil& base, int gameKind);

// "Bestätigen": the typed value when it is a number the row can hold, else the row's old value.
int ConfirmRowQuantity(int gameKind, int row, int current, std::string_view typed);

// "Menge der Gegenstände": every stores row (never a staff row) set to, or changed by, the amount
// (0 when no number), held within 0..32767.
enum class StoresMode { SetTo = 0, ChangeBy = 1 };
void ApplyToAllStores(std::vector<int>& rows, int gameKind, StoresMode mode,
                      std::string_view amountText);

// "Übernehmen": the rows go into the base record.
void TakeOverStoresRows(TBasisTeil& base, const std::vector<int>& rows, int gameKind);

// Both staff counts and the game's stores entries as they are stored in the source.
void CopyStores(TBasisTeil& target, const TBasisTeil& source, int gameKind);

}  // namespace vorlan
