#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/base_record.h"

namespace vorlan {

// The facility list of the bases tab: entry e places code e - 1 (entry 0 the empty cell) for
// e = 0..16, and entry 17 the 2 x 2 facility.
inline constexpr int kFacilityEntries = 18;
inline constexpr int kHangarEntry = 17;
// The picture list: tile code + 1 for each code -1..19, and one more tile that shows the whole
// 2 x 2 facility shrunk to a single cell, for the list's preview.
inline constexpr int kFacilityTiles = 22;
inline constexpr int kHangarPreviewTile = 21;
// Tile size and step of the grid on screen; neighbouring tiles overlap by one pixel.
inline constexpr int kTileSize = 43;
inline constexpr int kTileStep = 42;
inline constexpr int kGridPixels = 253;
inline constexpr int kMaxBuildDaysField = 250;

int DefaultBuildDays(int entry);
// The picture shown for a facility list entry.
int TileOfEntry(int entry);

// The build-days field's own rule: a value 0..250 stands, anything else (no number included)
// becomes the selected entry's default.
int NormalizeBuildDaysField(std::string_view text, int entry);
// The same rule for a number already read.
int NormalizeBuildDays(std::optional<int> days, int entry);

// Cell under a pixel of the grid, or none outside 0..252.
std::optional<int> CellAtPixel(int x, int y);

// Places list entry `entry` at `cell` with `days` build days and clears the rest of any 2 x 2
// facility it overwrites. Returns false, changing nothing, for a cell outside the grid and when the
// 2 x 2 facility would reach past the grid's right or bottom edge. The empty cell always gets 255
// days, because an empty cell with 0 days costs upkeep in the game and a stale count on it can
// crash the game when it runs out.
bool PlaceFacility(TBasisTeil& base, int cell, int entry, int days);

// What a right click on `cell` picks: the list entry of the code there and its days; none for a
// code the editor does not know.
struct PickedFacility {
    int entry;
    int days;
};
std::optional<PickedFacility> PickFacility(const TBasisTeil& base, int cell);

// "Alles Fertig": every facility cell is finished now; empty cells keep 255 days for the reason
// given at PlaceFacility, and cells with codes the editor does not know keep theirs.
void FinishAllConstruction(TBasisTeil& base);

// How many facilities of one list entry a base has: finished and still being built. A 2 x 2
// facility counts once, by its top-left quarter.
struct FacilityCount {
    int entry;
    int finished;
    int building;
    bool operator==(const FacilityCount&) const = default;
};
// The entries the base has at least one of, in list order; cells with codes the editor does not
// know are left out.
std::vector<FacilityCount> FacilityCounts(const TBasisTeil& base);

// A whole layout with its build days as the dump lists them, in ints so that any number a script
// gives can be judged before anything is placed.
struct WantedLayout {
    std::array<int, kBaseCells> codes{};
    std::array<int, kBaseCells> days{};
};

// Why a square of a wanted layout cannot be clicked onto a base.
enum class LayoutRefusal {
    UnknownCode,    // no entry of the facility list places the code
    PartialHangar,  // a quarter of no whole 2 x 2 facility within the grid
    Disturbed,      // a square left as it is, which the clicks on the others would change
};
struct RefusedSquare {
    int cell;
    LayoutRefusal why;
};

// The squares of `wanted` that PlaceLayout could not bring about on `base`; only squares whose
// code or days differ from the base's are clicked, the others must come through unchanged.
std::vector<RefusedSquare> RefusedSquares(const TBasisTeil& base, const WantedLayout& wanted);

// Clicks `wanted` onto `base` square by square as the grid's left click does: each square that
// differs gets the list entry of its code with its days typed into the build-days field (whose
// rule holds); a 2 x 2 facility is placed from its top-left square with that square's days, the
// one its tile shows. Squares no click places are skipped; the field's rule and the 255 days of
// empty cells may leave others otherwise than wanted.
void PlaceLayout(TBasisTeil& base, const WantedLayout& wanted);

// The tile that shows `cell`, or none for a code the editor does not draw.
std::optional<int> TileOfCell(const TBasisTeil& base, int cell);
// The days written on a tile (" 7 "), or empty when the tile shows no number.
std::string BuildDaysLabel(const TBasisTeil& base, int cell);

}  // namespace vorlan
