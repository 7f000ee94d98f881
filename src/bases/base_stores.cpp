/*
 * Maps the stores list's rows onto a base record's two staff counts and stores entries, whose row
 * order differs per game, and moves edited quantities back. StoresRowsOf fills the rows the panel
 * edits, ConfirmRowQuantity and ApplyToAllStores change them within each row's limit, and
 * TakeOverStoresRows writes them into the record.
 */
#include "bases/base_stores.h"

#include <algorithm>

#include "util/decimal.h"

namespace vorlan {

int StoresRowCount(int gameKind) {
    // 85 rows for gameKind 0, 93 for gameKind 1.
    return 85 + 8 * gameKind;
}

int StaffRow(int gameKind, int which) {
    // Rows 0 and 1 for gameKind 0, rows 91 and 92 for gameKind 1.
    return 91 * gameKind + which;
}

bool IsStaffRow(int gameKind, int row) {
    return row == StaffRow(gameKind, 0) || row == StaffRow(gameKind, 1);
}

int StoresEntryOfRow(int gameKind, int row) {
    if (IsStaffRow(gameKind, row)) return -1;
    // gameKind 0: row 2 edits entry 0 and row 84 entry 82; gameKind 1: row r edits entry r, up to
    // 90.
    return row - 2 + 2 * gameKind;
}

int StoresRowOfEntry(int gameKind, int entry) {
    return entry + 2 - 2 * gameKind;
}

int StoresRowNameEntry(int gameKind, int row) {
    // Each game's names start twelve entries further on.
    return 330 + 12 * gameKind + row;
}

std::vector<int> StoresRowsOf(const TBasisTeil& base, int gameKind) {
    std::vector<int> rows(StoresRowCount(gameKind));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int entry = StoresEntryOfRow(gameKind, row);
        rows[row] = entry >= 0 ? base.stores[entry] : 0;
    }
    // Staff rows got 0 in the loop and take their counts here.
    rows[StaffRow(gameKind, 0)] = base.staff1;
    rows[StaffRow(gameKind, 1)] = base.staff2;
    return rows;
}

int ConfirmRowQuantity(int gameKind, int row, int current, std::string_view typed) {
    const int limit = IsStaffRow(gameKind, row) ? kMaxStaffQuantity : kMaxStoresQuantity;
    const auto value = ParseDecimal(typed);
    // A non-number or a value outside the row's range keeps the old quantity.
    if (!value || *value < 0 || *value > limit) return current;
    return static_cast<int>(*value);
}

void ApplyToAllStores(std::vector<int>& rows, int gameKind, StoresMode mode,
                      std::string_view amountText) {
    const std::int64_t amount = ParseDecimal(amountText).value_or(0);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        if (IsStaffRow(gameKind, row)) continue;
        const std::int64_t value = mode == StoresMode::ChangeBy ? rows[row] + amount : amount;
        // Example: 32000 changed by 1000 gives 32767; 30 changed by -50 gives 0. Sums are taken in
        // 64 bits before clamping.
        rows[row] = static_cast<int>(std::clamp<std::int64_t>(value, 0, kMaxStoresQuantity));
    }
}

void TakeOverStoresRows(TBasisTeil& base, const std::vector<int>& rows, int gameKind) {
    const auto staff = [&](int which) {
        return static_cast<std::uint8_t>(
            std::clamp(rows[StaffRow(gameKind, which)], 0, kMaxStaffQuantity));
    };
    base.staff1 = staff(0);
    base.staff2 = staff(1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int entry = StoresEntryOfRow(gameKind, row);
        // A row holds either the stored value or one the panel already held within 0..32767.
        if (entry >= 0) base.stores[entry] = static_cast<std::int16_t>(rows[row]);
    }
}

void CopyStores(TBasisTeil& target, const TBasisTeil& source, int gameKind) {
    target.staff1 = source.staff1;
    target.staff2 = source.staff2;
    // Only the game's used entries are copied; the target's later entries stay as they were.
    std::copy_n(source.stores.begin(), UsedStoresEntries(gameKind), target.stores.begin());
}

}  // namespace vorlan
