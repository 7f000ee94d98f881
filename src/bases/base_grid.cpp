#include "bases/base_grid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "util/decimal.h"

namespace vorlan {

namespace {

constexpr std::array<int, kFacilityEntries> kDefaultDays{0,  1,  16, 26, 32, 12, 25, 16, 10,
                                                         18, 24, 34, 34, 38, 33, 24, 26, 25};

bool KnownCode(int code) {
    return code >= kEmptyCell && code <= kHangarBottomRight;
}

void SetCell(TBasisTeil& base, int cell, int code, int days) {
    base.layout[cell] = static_cast<std::int8_t>(code);
    base.buildDays[cell] = static_cast<std::uint8_t>(days);
}

// Empties the three other quarters of the 2 x 2 facility whose quarter is at `cell`; the cell
// itself is left for the caller to overwrite.
void RemoveRestOfHangar(TBasisTeil& base, int cell) {
    struct Rest {
        int code, minCell, maxCell;
        std::array<int, 3> offsets;
    };
    static constexpr std::array<Rest, 4> kRests{{
        {kHangarTopLeft, 0, 28, {1, 6, 7}},
        {kHangarTopRight, 1, 29, {-1, 5, 6}},
        {kHangarBottomLeft, 6, 34, {-6, -5, 1}},
        {kHangarBottomRight, 7, 35, {-7, -6, -1}},
    }};
    for (const Rest& rest : kRests) {
        if (base.layout[cell] == rest.code && cell >= rest.minCell && cell <= rest.maxCell) {
            for (int offset : rest.offsets) SetCell(base, cell + offset, kEmptyCell, kNoBuildDays);
        }
    }
}

bool Differs(const TBasisTeil& base, const WantedLayout& wanted, int cell) {
    const auto at = static_cast<std::size_t>(cell);
    return base.layout[at] != wanted.codes[at] || base.buildDays[at] != wanted.days[at];
}

// The top-left square of the whole 2 x 2 facility `wanted` has a quarter of at `cell`, or none
// when its four quarters are not all there or it would reach past the grid.
std::optional<int> HangarCorner(const WantedLayout& wanted, int cell) {
    const int quarter = wanted.codes[static_cast<std::size_t>(cell)] - kHangarTopLeft;
    const int corner = cell - (quarter / 2) * kBaseGridSide - quarter % 2;
    // A corner found across the left edge lands in the last column, which cannot hold one.
    if (corner < 0 || corner % kBaseGridSide == kBaseGridSide - 1 ||
        corner / kBaseGridSide == kBaseGridSide - 1)
        return std::nullopt;
    const std::array<int, 4> quarters{corner, corner + 1, corner + kBaseGridSide,
                                      corner + kBaseGridSide + 1};
    for (int q = 0; q < 4; ++q) {
        if (wanted.codes[static_cast<std::size_t>(quarters[static_cast<std::size_t>(q)])] !=
            kHangarTopLeft + q)
            return std::nullopt;
    }
    return corner;
}

}  // namespace

int DefaultBuildDays(int entry) {
    return entry >= 0 && entry < kFacilityEntries ? kDefaultDays[entry] : 0;
}

int TileOfEntry(int entry) {
    return entry == kHangarEntry ? kHangarPreviewTile : entry;
}

int NormalizeBuildDaysField(std::string_view text, int entry) {
    return NormalizeBuildDays(ParseDecimal(text), entry);
}

int NormalizeBuildDays(std::optional<int> days, int entry) {
    if (days && *days >= 0 && *days <= kMaxBuildDaysField) return *days;
    return DefaultBuildDays(entry);
}

std::optional<int> CellAtPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kGridPixels || y >= kGridPixels) return std::nullopt;
    const int column = std::min(x / kTileStep, kBaseGridSide - 1);
    const int row = std::min(y / kTileStep, kBaseGridSide - 1);
    return row * kBaseGridSide + column;
}

bool PlaceFacility(TBasisTeil& base, int cell, int entry, int days) {
    if (cell < 0 || cell >= kBaseCells) return false;
    const int column = cell % kBaseGridSide;
    const int row = cell / kBaseGridSide;
    if (entry == kHangarEntry && (column == kBaseGridSide - 1 || row == kBaseGridSide - 1)) {
        return false;
    }
    const int storedDays = entry == 0 ? kNoBuildDays : std::clamp(days, 0, kMaxBuildDaysField);
    if (entry != kHangarEntry) {
        RemoveRestOfHangar(base, cell);
        SetCell(base, cell, entry - 1, storedDays);
        return true;
    }
    const std::array<std::pair<int, int>, 4> quarters{
        {{cell, kHangarTopLeft},
         {cell + 1, kHangarTopRight},
         {cell + kBaseGridSide, kHangarBottomLeft},
         {cell + kBaseGridSide + 1, kHangarBottomRight}}};
    // Clear under all four quarters before setting any: clearing a stray quarter code under one
    // of them would otherwise empty a quarter just placed and leave the new facility broken.
    for (const auto& quarter : quarters) RemoveRestOfHangar(base, quarter.first);
    for (const auto& [quarter, code] : quarters) SetCell(base, quarter, code, storedDays);
    return true;
}

std::optional<PickedFacility> PickFacility(const TBasisTeil& base, int cell) {
    const int code = base.layout[cell];
    if (!KnownCode(code)) return std::nullopt;
    const int entry = code >= kHangarTopLeft ? kHangarEntry : code + 1;
    return PickedFacility{entry, base.buildDays[cell]};
}

std::vector<RefusedSquare> RefusedSquares(const TBasisTeil& base, const WantedLayout& wanted) {
    std::vector<RefusedSquare> refused;
    for (int cell = 0; cell < kBaseCells; ++cell) {
        if (!Differs(base, wanted, cell)) continue;
        const int code = wanted.codes[static_cast<std::size_t>(cell)];
        if (!KnownCode(code)) {
            refused.push_back({cell, LayoutRefusal::UnknownCode});
        } else if (code >= kHangarTopLeft && !HangarCorner(wanted, cell)) {
            refused.push_back({cell, LayoutRefusal::PartialHangar});
        }
    }
    if (!refused.empty()) return refused;
    TBasisTeil placed = base;
    PlaceLayout(placed, wanted);
    for (int cell = 0; cell < kBaseCells; ++cell) {
        if (!Differs(base, wanted, cell) && Differs(placed, wanted, cell))
            refused.push_back({cell, LayoutRefusal::Disturbed});
    }
    return refused;
}

void PlaceLayout(TBasisTeil& base, const WantedLayout& wanted) {
    // A click on a quarter of a 2 x 2 facility empties its other quarters, which may undo a square
    // clicked before; the second round clicks those again. It empties nothing more, as by then
    // every square holds its wanted code or is empty.
    for (int round = 0; round < 2; ++round) {
        for (int cell = 0; cell < kBaseCells; ++cell) {
            const int code = wanted.codes[static_cast<std::size_t>(cell)];
            if (!Differs(base, wanted, cell) || !KnownCode(code)) continue;
            const auto corner = code >= kHangarTopLeft ? HangarCorner(wanted, cell) : cell;
            if (!corner) continue;
            const int entry = code >= kHangarTopLeft ? kHangarEntry : code + 1;
            PlaceFacility(
                base, *corner, entry,
                NormalizeBuildDays(wanted.days[static_cast<std::size_t>(*corner)], entry));
        }
    }
}

void FinishAllConstruction(TBasisTeil& base) {
    for (int cell = 0; cell < kBaseCells; ++cell) {
        const int code = base.layout[cell];
        if (code == kEmptyCell) {
            base.buildDays[cell] = kNoBuildDays;
        } else if (KnownCode(code)) {
            base.buildDays[cell] = 0;
        }
    }
}

std::vector<FacilityCount> FacilityCounts(const TBasisTeil& base) {
    std::array<FacilityCount, kFacilityEntries> counts{};
    for (int cell = 0; cell < kBaseCells; ++cell) {
        const int code = base.layout[cell];
        if (code < 0 || code > kHangarTopLeft) continue;
        FacilityCount& count = counts[code == kHangarTopLeft ? kHangarEntry : code + 1];
        ++(base.buildDays[cell] == 0 ? count.finished : count.building);
    }
    std::vector<FacilityCount> present;
    for (int entry = 1; entry < kFacilityEntries; ++entry) {
        FacilityCount count = counts[entry];
        count.entry = entry;
        if (count.finished + count.building > 0) present.push_back(count);
    }
    return present;
}

std::optional<int> TileOfCell(const TBasisTeil& base, int cell) {
    const int code = base.layout[cell];
    if (!KnownCode(code)) return std::nullopt;
    return code + 1;
}

std::string BuildDaysLabel(const TBasisTeil& base, int cell) {
    const int code = base.layout[cell];
    const int days = base.buildDays[cell];
    if (!KnownCode(code) || code > kHangarTopLeft || days == 0 || days == kNoBuildDays) return {};
    return " " + std::to_string(days) + " ";
}

}  // namespace vorlan
