#pragma once

#include <array>
#include <cstdint>

namespace vorlan {

// Races and ranks the editor offers: races 1..11, ranks 1..7; any other byte is unknown to it.
inline constexpr int kAlienRaces = 11;
inline constexpr int kAlienRanks = 7;
// The location of an alien on its way to another base: a kind-5 transfer delivers it.
inline constexpr std::uint8_t kAlienInTransit = 255;

// One live alien of ASTORE.DAT.
struct TAlienTeil {
    std::int32_t number = 0;
    // The file record it was read from or will be written to. A kind-5 transfer names the alien
    // by it, so an alien never moves to another record.
    std::int32_t record = 0;
    std::uint8_t race = 0;  // 0 marks an empty record in the file
    std::uint8_t rank = 0;
    std::uint8_t location = 0;  // LOC.DAT record of the holding base, 255 in transit
    // Bytes 3..11 of the record, which the editor does not edit.
    std::array<std::uint8_t, 9> other{};

    bool operator==(const TAlienTeil&) const = default;
};

}  // namespace vorlan
