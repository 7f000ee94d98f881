#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorlan {

inline constexpr int kBaseCells = 36;
inline constexpr int kBaseGridSide = 6;
inline constexpr int kBaseStoresEntries = 91;
inline constexpr int kBaseProjects = 96;
inline constexpr std::size_t kBaseNameLength = 15;

// Facility codes held in a layout cell.
inline constexpr std::int8_t kEmptyCell = -1;
inline constexpr std::int8_t kHangarTopLeft = 16;
inline constexpr std::int8_t kHangarTopRight = 17;
inline constexpr std::int8_t kHangarBottomLeft = 18;
inline constexpr std::int8_t kHangarBottomRight = 19;
// The games keep this day count on empty cells; 0 there makes them charge upkeep.
inline constexpr std::uint8_t kNoBuildDays = 255;

// One base slot of a save. Names stay in the games' own character set, exactly as in BASE.DAT.
struct TBasisTeil {
    // The slot 0..7, which is also the record number in BASE.DAT.
    std::int32_t number = 0;

    std::string name;
    std::array<std::int8_t, kBaseCells> layout{};
    // Per-base project data of PROJECT.DAT; the research subsystem owns it, bases only copy it.
    std::array<std::uint8_t, kBaseProjects> projectCounts{};
    std::array<std::uint8_t, kBaseCells> buildDays{};
    std::uint8_t staff1 = 0;
    std::uint8_t staff2 = 0;
    std::array<std::int16_t, kBaseProjects> projectValues{};
    // In the order of the stores list; a UFO base uses entries 0..82 and carries 83..90 along.
    std::array<std::int16_t, kBaseStoresEntries> stores{};

    bool operator==(const TBasisTeil&) const = default;
};

// What CopyBasePart copies: Layout is the layout with its build days, Stores the stores entries
// with both staff counts, Projects the project counts and values.
enum class BasePart { All = 0, Name = 1, Layout = 2, Stores = 3, Projects = 4 };

// Copies one part of a base record, never its number (that is its place in its own list).
void CopyBaseFields(TBasisTeil& target, const TBasisTeil& source, BasePart part);
inline void CopyRecordFields(TBasisTeil& target, const TBasisTeil& source) {
    CopyBaseFields(target, source, BasePart::All);
}

// Number of stores entries the game edits: 83 for UFO, 91 for TFTD.
constexpr int UsedStoresEntries(int gameKind) {
    return gameKind == 0 ? 83 : 91;
}

}  // namespace vorlan
