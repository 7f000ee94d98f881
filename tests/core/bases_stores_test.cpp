/*
 * Checks how a base's stores and its two staff counts become one column of editable rows, with the
 * staff on top for UFO (game 0) and at the bottom for TFTD (game 1). It also checks how a typed
 * value is confirmed for one row, how one amount is applied to every stores row, how rows are
 * written back into the base, and how stores are copied between bases. StockedBase gives entry e
 * the value 100 + e and the staff 11 and 22, so any row can be traced back to the field it came
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "bases/base_stores.h"

namespace vorlan {
namespace {

TBasisTeil StockedBase() {
    TBasisTeil base;
    for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
        base.stores[entry] = static_cast<std::int16_t>(100 + entry);
    }
    base.staff1 = 11;
    base.staff2 = 22;
    return base;
}

TEST(BaseStores, RowsPutTheStaffFirstForUfoAndLastForTftd) {
    const TBasisTeil base = StockedBase();
    struct Case {
        int game;
        int rows;
        int staff1Row;
        int firstStoresRow;
        int lastEntry;
    };
    // UFO shows two staff rows, then 83 entries (85 rows, entry 82 last). TFTD shows 91 entries,
    // then the staff in rows 91 and 92 (93 rows).
    for (const Case& c : {Case{0, 85, 0, 2, 82}, Case{1, 93, 91, 0, 90}}) {
        const std::vector<int> rows = StoresRowsOf(base, c.game);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(rows[c.staff1Row], 11);
        EXPECT_EQ(rows[c.staff1Row + 1], 22);
        EXPECT_EQ(rows[c.firstStoresRow], 100);
        // The last stores row is row 84 for UFO and row 90 for TFTD, because TFTD's final two rows
        // are staff. Both must map back to lastEntry.
        EXPECT_EQ(StoresEntryOfRow(c.game, c.rows - 1 - (c.game == 1 ? 2 : 0)), c.lastEntry);
        EXPECT_EQ(rows[c.firstStoresRow + c.lastEntry], 100 + c.lastEntry);
    }
}

TEST(BaseStores, ConfirmKeepsTheOldValueForAnythingOutOfRange) {
    // game, row, current, typed, result. UFO row 2 / TFTD row 0 are stores, UFO row 1 / TFTD
    // row 92 are staff (8-bit in the file, so nothing above 255 is taken and cut).
    const std::vector<std::tuple<int, int, int, std::string, int>> cases{
        {0, 2, 20, "40000", 20},    {0, 2, 20, "-1", 20}, {0, 2, 20, "abc", 20},
        {0, 2, 20, "32767", 32767}, {0, 2, 20, "0", 0},   {1, 0, 5, " 17", 17},
        {0, 1, 3, "255", 255},      {0, 1, 3, "256", 3},  {1, 92, 3, "300", 3},
        {1, 91, 3, "200", 200},
    };
    // A leading space is still read as a number (" 17" gives 17), while 40000 exceeds the 16-bit
    // stores limit of 32767 and is refused.
    for (const auto& [game, row, current, typed, want] : cases) {
        EXPECT_EQ(ConfirmRowQuantity(game, row, current, typed), want)
            << game << " row " << row << " \"" << typed << '"';
    }
}

TEST(BaseStores, SetAndChangeByClampAndNeverTouchStaff) {
    struct Case {
        int game;
        StoresMode mode;
        std::string amount;
        int from;
        int want;
    };
    // Both modes clamp into 0..32767: 20 changed by -50 gives 0 and 1 changed by 40000 gives
    // 32767. Setting a non-number such as "x" gives 0 rather than keeping the old value.
    const std::vector<Case> cases{
        {0, StoresMode::ChangeBy, "-50", 20, 0},
        {1, StoresMode::ChangeBy, "40000", 1, 32767},
        {0, StoresMode::ChangeBy, "15", 20, 35},
        {0, StoresMode::SetTo, "7", 20, 7},
        {1, StoresMode::SetTo, "-3", 20, 0},
        {0, StoresMode::SetTo, "x", 20, 0},
        {1, StoresMode::ChangeBy, "999999", 32767, 32767},
    };
    for (const Case& c : cases) {
        std::vector<int> rows(StoresRowCount(c.game), c.from);
        // The staff rows get values different from c.from, so any write to them would show up in
        // the row check below.
        rows[StaffRow(c.game, 0)] = 11;
        rows[StaffRow(c.game, 1)] = 22;
        ApplyToAllStores(rows, c.game, c.mode, c.amount);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const int want = row == StaffRow(c.game, 0)   ? 11
                             : row == StaffRow(c.game, 1) ? 22
                                                          : c.want;
            ASSERT_EQ(rows[row], want) << c.game << " \"" << c.amount << "\" row " << row;
        }
    }
}

TEST(BaseStores, TakeOverWritesEveryRowBackToItsField) {
    for (int game : {0, 1}) {
        TBasisTeil base = StockedBase();
        // The value written at entry 90 lies past UFO's 83 used entries, so only TFTD may
        // overwrite it.
        base.stores[90] = 555;  // a UFO base carries entries 83..90 along untouched
        std::vector<int> rows(StoresRowCount(game));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) rows[row] = 1000 + row;
        rows[StaffRow(game, 0)] = 200;
        rows[StaffRow(game, 1)] = 7;
        TakeOverStoresRows(base, rows, game);
        EXPECT_EQ(base.staff1, 200);
        EXPECT_EQ(base.staff2, 7);
        // Row r holds 1000 + r and lands in entry r - 2 for UFO but entry r for TFTD, so entry 0
        // becomes 1002 or 1000.
        EXPECT_EQ(base.stores[0], 1000 + 2 - 2 * game);
        EXPECT_EQ(base.stores[82], 1000 + 84 - 2 * game);
        EXPECT_EQ(base.stores[90], game == 0 ? 555 : 1090);
        // Reading the rows back from the updated base must give exactly the rows that were
        // written.
        EXPECT_EQ(StoresRowsOf(base, game), rows);
    }
}

TEST(BaseStores, CopyTakesStaffAndTheGamesEntries) {
    for (int game : {0, 1}) {
        const TBasisTeil source = StockedBase();
        TBasisTeil target;
        target.name = "Ziel";
        target.layout.fill(3);
        // Entry 83 lies only within TFTD's range, so UFO leaves it at the target's default of 0;
        // the name and layout are never copied.
        CopyStores(target, source, game);
        EXPECT_EQ(target.staff1, 11);
        EXPECT_EQ(target.staff2, 22);
        EXPECT_EQ(target.stores[82], 182);
        EXPECT_EQ(target.stores[83], game == 0 ? 0 : 183);
        EXPECT_EQ(target.name, "Ziel");
        EXPECT_EQ(target.layout[0], 3);
    }
}

}  // namespace
}  // namespace vorlan
