/*
 * Tests the rules of the 6 x 6 base grid. It covers placing single facilities and 2 x 2 hangars
 * with PlaceFacility, checking and placing a whole wanted layout, and the helpers that map cells
 * to entries, tiles, day labels, pixel positions and counts. Each cell holds a layout code and a
 * build-day count. Code -1 is empty, codes 0 to 15 are the one-square facilities of entries 1 to
 * 16, and codes 16 to 19 are the top-left, top-right, bottom-left and bottom-right quarters of the
 * hangar, entry 17. Cells run row by row, so cell = row * 6 + column.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bases/base_grid.h"

namespace vorlan {
namespace {

// One call of PlaceFacility: the cell, the entry chosen and the build days.
struct Placement {
    int cell;
    int entry;
    int days;
};

// Every cell empty with 255 days, the state each check expects for any cell it does not list.
TBasisTeil EmptyBase() {
    TBasisTeil base;
    base.layout.fill(kEmptyCell);
    base.buildDays.fill(kNoBuildDays);
    return base;
}

using Cells = std::map<int, std::pair<int, int>>;  // cell -> (code, days); all others empty

// Writes the listed cells as raw codes and days without PlaceFacility, so it can leave stray
// quarters and day counts that no placement would make.
TBasisTeil BaseWith(const Cells& cells) {
    TBasisTeil base = EmptyBase();
    for (const auto& [cell, value] : cells) {
        base.layout[cell] = static_cast<std::int8_t>(value.first);
        base.buildDays[cell] = static_cast<std::uint8_t>(value.second);
    }
    return base;
}

struct PlaceCase {
    std::string what;
    std::vector<Placement> before;
    Placement place;
    bool placed;
    Cells expected;
    Cells strays = {};  // codes a damaged save left behind, set before the placements
};

TEST(BaseLayout, PlacementRules) {
    // In the top-right case, the new hangar at 1 covers cells 1, 2, 7 and 8, which overlap the old
    // hangar's squares 1 and 7, so the whole old hangar goes. In the first stray case, the
    // bottom-left code at 7 stands for a hangar on 1, 2, 7 and 8. That is why the code 5 squares 2
    // and 8 are emptied too, and the new hangar on 0, 1, 6 and 7 is still written whole.
    const std::vector<PlaceCase> cases{
        {"2x2 at column 5 does nothing", {}, {5, 17, 25}, false, {}},
        {"a cell before the grid does nothing", {}, {-2, 3, 5}, false, {}},
        {"a cell past the grid does nothing", {}, {36, 17, 5}, false, {}},
        {"2x2 at row 5 does nothing", {{0, 2, 16}}, {30, 17, 25}, false, {{0, {1, 16}}}},
        {"2x2 fills four cells",
         {},
         {14, 17, 25},
         true,
         {{14, {16, 25}}, {15, {17, 25}}, {20, {18, 25}}, {21, {19, 25}}}},
        {"2x2 over the bottom-right quarter removes the old one",
         {{0, 17, 3}},
         {7, 17, 9},
         true,
         {{7, {16, 9}}, {8, {17, 9}}, {13, {18, 9}}, {14, {19, 9}}}},
        {"2x2 over the top-right quarter removes the old one",
         {{0, 17, 3}},
         {1, 17, 9},
         true,
         {{1, {16, 9}}, {2, {17, 9}}, {7, {18, 9}}, {8, {19, 9}}}},
        {"2x2 reaching into another's left half removes it",
         {{2, 17, 3}},
         {1, 17, 9},
         true,
         {{1, {16, 9}}, {2, {17, 9}}, {7, {18, 9}}, {8, {19, 9}}}},
        {"one cell on a quarter empties the other three",
         {{0, 17, 3}},
         {7, 3, 26},
         true,
         {{7, {2, 26}}}},
        {"one cell on the bottom-left quarter", {{28, 17, 3}}, {34, 1, 1}, true, {{34, {0, 1}}}},
        {"the empty cell always keeps 255 days", {{4, 8, 10}}, {4, 0, 10}, true, {}},
        {"placing the empty cell on a quarter clears the whole 2x2",
         {{0, 17, 0}},
         {1, 0, 0},
         true,
         {}},
        {"stray bottom-left quarter under the new bottom-right leaves the new 2x2 whole",
         {},
         {0, 17, 4},
         true,
         {{0, {16, 4}}, {1, {17, 4}}, {6, {18, 4}}, {7, {19, 4}}},
         {{7, {18, 9}}, {2, {5, 3}}, {8, {5, 3}}}},
        {"stray top-right quarter under the new bottom-right leaves the new 2x2 whole",
         {},
         {0, 17, 4},
         true,
         {{0, {16, 4}}, {1, {17, 4}}, {6, {18, 4}}, {7, {19, 4}}},
         {{7, {17, 9}}, {12, {5, 3}}, {13, {5, 3}}}},
        {"strays whose rests reach the new top-left leave the new 2x2 whole",
         {},
         {0, 17, 4},
         true,
         {{0, {16, 4}}, {1, {17, 4}}, {6, {18, 4}}, {7, {19, 4}}},
         {{1, {17, 9}}, {6, {18, 9}}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Strays are written first and each earlier placement must succeed, so a case judges only
        // its last placement.
        TBasisTeil base = BaseWith(c.strays);
        for (const Placement& p : c.before)
            ASSERT_TRUE(PlaceFacility(base, p.cell, p.entry, p.days));
        EXPECT_EQ(PlaceFacility(base, c.place.cell, c.place.entry, c.place.days), c.placed);
        for (int cell = 0; cell < kBaseCells; ++cell) {
            const auto it = c.expected.find(cell);
            // Any cell the case does not list must be empty with 255 days, so a failed placement
            // has to leave every cell as it was.
            const auto want = it != c.expected.end() ? it->second : std::pair{-1, 255};
            EXPECT_EQ(base.layout[cell], want.first) << "cell " << cell;
            EXPECT_EQ(base.buildDays[cell], want.second) << "cell " << cell;
        }
    }
}

TEST(BaseLayout, StrayQuarterCodesAtTheGridEdgeClearNothingOutsideTheGrid) {
    // A damaged save can hold a quarter code where its facility cannot fit; the clearing stays
    // inside the grid and leaves the cells of other facilities alone.
    const std::vector<std::pair<int, std::int8_t>> strays{{0, kHangarTopRight},
                                                          {35, kHangarTopLeft},
                                                          {0, kHangarBottomLeft},
                                                          {35, kHangarBottomLeft}};
    // Each stray's 2 x 2 would reach past the grid. For example, a bottom-left code at 35 stands
    // for a hangar starting at cell 29 whose right column would be column 6, so cell 30 on the
    // next row must not be taken as its neighbour. Every other cell holds code 5 and must keep it.
    for (const auto& [cell, code] : strays) {
        TBasisTeil base = EmptyBase();
        base.layout.fill(5);
        base.layout[cell] = code;
        ASSERT_TRUE(PlaceFacility(base, cell, 1, 1));
        for (int other = 0; other < kBaseCells; ++other) {
            if (other != cell) {
                EXPECT_EQ(base.layout[other], 5) << cell << " " << other;
            }
        }
    }
}

// A whole layout clicked on at once: the base holds `start` on empty squares, the wanted layout
// changes the squares of `changes`.
struct LayoutCase {
    std::string what;
    Cells start;
    Cells changes;
    std::vector<RefusedSquare> refused;
    Cells result;  // where the placed layout differs from the wanted one
};

TEST(BaseLayout, WholeLayoutsAreClickedSquareBySquare) {
    const Cells hangarAt1{{1, {16, 4}}, {2, {17, 4}}, {7, {18, 4}}, {8, {19, 4}}};
    // In the field's-rule case, 251 days fall back to entry 3's default of 26, an emptied square
    // gets 255 days, and the hangar on 6, 7, 12 and 13 takes one count, 3, so square 7's 9 becomes
    // 3. In the next case, codes 20 and -2 are unknown, and none of the quarters at 3, 5, 11 and
    // 12 belongs to a whole 2 x 2 in the wanted layout.
    const std::vector<LayoutCase> cases{
        {"a 2 x 2 facility moved over its old place",
         hangarAt1,
         {{0, {16, 4}}, {1, {17, 4}}, {6, {18, 4}}, {7, {19, 4}}, {2, {-1, 255}}, {8, {-1, 255}}},
         {},
         {}},
        // The click on the stray quarter empties square 2; the second round puts it back.
        {"a stray quarter beside a kept laboratory",
         {{2, {2, 5}}, {3, {17, 5}}},
         {{3, {2, 5}}},
         {},
         {}},
        {"the field's rule, and empty squares at 255",
         {},
         {{4, {2, 251}}, {5, {-1, 0}}, {6, {16, 3}}, {7, {17, 9}}, {12, {18, 3}}, {13, {19, 3}}},
         {},
         {{4, {2, 26}}, {5, {-1, 255}}, {7, {17, 3}}}},
        {"codes no click places",
         {},
         {{0, {20, 0}}, {1, {-2, 0}}, {3, {17, 0}}, {5, {16, 0}}, {11, {18, 0}}, {12, {19, 0}}},
         {{0, LayoutRefusal::UnknownCode},
          {1, LayoutRefusal::UnknownCode},
          {3, LayoutRefusal::PartialHangar},
          {5, LayoutRefusal::PartialHangar},
          {11, LayoutRefusal::PartialHangar},
          {12, LayoutRefusal::PartialHangar}},
         {}},
        {"a kept square the clicks would empty for good",
         {{2, {2, 251}}, {3, {17, 5}}},
         {{3, {2, 5}}},
         {{2, LayoutRefusal::Disturbed}},
         {}},
    };
    // The last case differs from the laboratory case only in square 2's 251 days. The field rule
    // turns 251 into 26, so the second round cannot put the square back as it was, and square 2 is
    // refused as Disturbed.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        TBasisTeil base = BaseWith(c.start);
        WantedLayout wanted;
        // The wanted layout starts as a copy of the base, so only the squares in changes differ
        // from it.
        for (int cell = 0; cell < kBaseCells; ++cell) {
            wanted.codes[cell] = base.layout[cell];
            wanted.days[cell] = base.buildDays[cell];
        }
        for (const auto& [cell, value] : c.changes) {
            wanted.codes[cell] = value.first;
            wanted.days[cell] = value.second;
        }
        // Refusals are compared in the order listed, which is cell order in every case. A case
        // with any refusal skips placing.
        const auto refused = RefusedSquares(base, wanted);
        ASSERT_EQ(refused.size(), c.refused.size());
        for (std::size_t i = 0; i < refused.size(); ++i) {
            EXPECT_EQ(refused[i].cell, c.refused[i].cell);
            EXPECT_EQ(refused[i].why, c.refused[i].why) << refused[i].cell;
        }
        if (!c.refused.empty()) continue;
        PlaceLayout(base, wanted);
        for (int cell = 0; cell < kBaseCells; ++cell) {
            const auto it = c.result.find(cell);
            const auto want = it != c.result.end()
                                  ? it->second
                                  : std::pair{wanted.codes[cell], wanted.days[cell]};
            EXPECT_EQ(base.layout[cell], want.first) << "cell " << cell;
            EXPECT_EQ(base.buildDays[cell], want.second) << "cell " << cell;
        }
    }
}

TEST(BaseLayout, PickSelectsTheCellsEntryAndDays) {
    struct Case {
        std::int8_t code;
        std::uint8_t days;
        std::optional<int> entry;
    };
    // Code -1 gives entry 0 and codes 0 to 15 give the code plus one. All four hangar quarters
    // give entry 17, and 20 or -2 give no entry. Days come back as stored.
    const std::vector<Case> cases{{kEmptyCell, 255, 0}, {0, 1, 1},   {5, 12, 6},
                                  {15, 0, 16},          {16, 7, 17}, {17, 7, 17},
                                  {18, 7, 17},          {19, 7, 17}, {20, 3, std::nullopt},
                                  {-2, 3, std::nullopt}};
    for (const Case& c : cases) {
        TBasisTeil base = EmptyBase();
        base.layout[9] = c.code;
        base.buildDays[9] = c.days;
        const auto picked = PickFacility(base, 9);
        ASSERT_EQ(picked.has_value(), c.entry.has_value()) << int{c.code};
        if (picked) {
            EXPECT_EQ(picked->entry, *c.entry) << int{c.code};
            EXPECT_EQ(picked->days, c.days) << int{c.code};
        }
    }
}

TEST(BaseLayout, BuildDaysFieldKeepsZeroTo250ElseTheEntrysDefault) {
    // Text from 0 to 250 is kept, ignoring surrounding spaces. Anything else falls back to the
    // entry's default: 251, -5, empty text, letters, trailing letters or an 11-digit number. For
    // example, entry 3 gives 26, entry 17 gives 25 and entry 13 gives 38.
    const std::vector<std::tuple<std::string, int, int>> cases{
        {"12", 3, 12}, {"0", 5, 0},   {"250", 0, 250}, {"251", 3, 26}, {"-5", 3, 26},
        {"", 17, 25},  {"abc", 1, 1}, {"7x", 13, 38},  {" 8 ", 2, 8},  {"99999999999", 4, 32},
    };
    for (const auto& [text, entry, want] : cases) {
        EXPECT_EQ(NormalizeBuildDaysField(text, entry), want) << '"' << text << "\" " << entry;
    }
}

TEST(BaseLayout, PixelToCell) {
    // Squares are 42 pixels wide, so 41 is still column 0 and 42 is column 1. Pixel 252 is
    // accepted as part of column and row 5, while 253 and negatives give no cell. Pixel (210, 209)
    // is column 5, row 4, which is cell 4 * 6 + 5 = 29.
    const std::vector<std::tuple<int, int, std::optional<int>>> cases{{0, 0, 0},
                                                                      {41, 41, 0},
                                                                      {42, 0, 1},
                                                                      {252, 0, 5},
                                                                      {0, 252, 30},
                                                                      {252, 252, 35},
                                                                      {210, 209, 29},
                                                                      {253, 0, std::nullopt},
                                                                      {0, 253, std::nullopt},
                                                                      {-1, 5, std::nullopt}};
    for (const auto& [x, y, cell] : cases) EXPECT_EQ(CellAtPixel(x, y), cell) << x << "," << y;
}

TEST(BaseLayout, FinishAllFinishesFacilitiesAndKeepsEmptyCellsAt255) {
    TBasisTeil base = EmptyBase();
    base.buildDays[0] = 0;  // an empty cell a faulty tool left at 0 days
    base.layout[1] = 3;
    base.buildDays[1] = 12;
    ASSERT_TRUE(PlaceFacility(base, 2, 17, 25));
    base.layout[20] = 42;  // a code the editor does not know
    base.buildDays[20] = 9;
    // Afterwards facility squares hold 0 days and empty squares 255, even the one that held 0. The
    // unknown code keeps its 9, and no square shows a day label.
    FinishAllConstruction(base);
    for (int cell : {0, 4, 35}) EXPECT_EQ(base.buildDays[cell], 255) << cell;
    for (int cell : {1, 2, 3, 8, 9}) EXPECT_EQ(base.buildDays[cell], 0) << cell;
    EXPECT_EQ(base.buildDays[20], 9);
    for (int cell = 0; cell < kBaseCells; ++cell) EXPECT_EQ(BuildDaysLabel(base, cell), "");
}

TEST(BaseLayout, FacilityCountsCountTheHangarOnceAndSplitFinishedFromBuilding) {
    TBasisTeil base = EmptyBase();
    for (const Placement& placed : std::vector<Placement>{
             {0, 1, 0}, {1, 3, 0}, {2, 3, 12}, {3, 3, 0}, {14, 17, 0}, {28, 17, 20}}) {
        ASSERT_TRUE(PlaceFacility(base, placed.cell, placed.entry, placed.days)) << placed.cell;
    }
    base.layout[10] = 42;  // a code the editor does not know
    base.buildDays[10] = 0;
    // Each count lists entry, finished and building, in entry order. Entry 3 has two squares at 0
    // days and one at 12. The hangars at 14 and 28 count once each, by their days 0 and 20, and
    // the unknown code at 10 is left out.
    EXPECT_EQ(FacilityCounts(base),
              (std::vector<FacilityCount>{{1, 1, 0}, {3, 2, 1}, {kHangarEntry, 1, 1}}));
    EXPECT_TRUE(FacilityCounts(EmptyBase()).empty());
}

TEST(BaseLayout, TilesAndDayLabels) {
    struct Case {
        std::int8_t code;
        std::uint8_t days;
        std::optional<int> tile;
        std::string label;
    };
    // A tile is the code plus one, so the empty cell gives 0, and an unknown code gives none. A
    // label " N " shows for nonzero days except 255 on an empty cell. No label shows for an
    // unknown code or for any hangar quarter but the top-left.
    const std::vector<Case> cases{
        {kEmptyCell, 255, 0, ""}, {kEmptyCell, 7, 0, " 7 "},
        {2, 7, 3, " 7 "},         {2, 0, 3, ""},
        {16, 25, 17, " 25 "},     {17, 25, 18, ""},
        {19, 25, 20, ""},         {20, 5, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        TBasisTeil base = EmptyBase();
        base.layout[3] = c.code;
        base.buildDays[3] = c.days;
        EXPECT_EQ(TileOfCell(base, 3), c.tile) << int{c.code};
        EXPECT_EQ(BuildDaysLabel(base, 3), c.label) << int{c.code} << " " << int{c.days};
    }
    // The hangar entry has its own preview tile, while entry 4 gives tile 4, the tile of its code
    // 3.
    EXPECT_EQ(TileOfEntry(17), kHangarPreviewTile);
    EXPECT_EQ(TileOfEntry(4), 4);
}

}  // namespace
}  // namespace vorlan
