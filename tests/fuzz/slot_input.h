#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "session/session.h"

namespace vorlan::fuzz {

// One fuzz input: a game byte, a few bytes that steer the edits, then the slot's sixteen files in
// the order of kGameFileNames, each as a 32-bit little-endian length and its bytes. A length with
// its top bit set stands for a missing file; an input that ends early leaves the rest missing and
// a length past the end takes what there is.
inline constexpr std::size_t kEditBytes = 31;
inline constexpr std::uint32_t kMissingFile = 0x80000000u;

struct SlotInput {
    int gameKind = 0;
    std::vector<std::uint8_t> edits;
    std::array<std::optional<std::vector<std::uint8_t>>, kGameFileCount> files;
};

inline SlotInput Unpack(std::span<const std::uint8_t> data) {
    SlotInput input;
    std::size_t at = 0;
    const auto take = [&](std::size_t count) {
        count = std::min(count, data.size() - at);
        const auto part = data.subspan(at, count);
        at += count;
        return part;
    };
    const auto game = take(1);
    input.gameKind = game.empty() ? 0 : game[0] & 1;
    const auto edits = take(kEditBytes);
    input.edits.assign(edits.begin(), edits.end());
    for (auto& file : input.files) {
        const auto header = take(4);
        if (header.size() < 4) break;
        const std::uint32_t length = static_cast<std::uint32_t>(header[0]) |
                                     static_cast<std::uint32_t>(header[1]) << 8 |
                                     static_cast<std::uint32_t>(header[2]) << 16 |
                                     static_cast<std::uint32_t>(header[3]) << 24;
        if ((length & kMissingFile) != 0) continue;
        const auto bytes = take(length);
        file.emplace(bytes.begin(), bytes.end());
    }
    return input;
}

inline std::vector<std::uint8_t> Pack(const SlotInput& input) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(input.gameKind)};
    data.insert(data.end(), input.edits.begin(), input.edits.end());
    data.resize(1 + kEditBytes);
    for (const auto& file : input.files) {
        const std::uint32_t length = file ? static_cast<std::uint32_t>(file->size()) : kMissingFile;
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<std::uint8_t>(length >> shift));
        if (file) data.insert(data.end(), file->begin(), file->end());
    }
    return data;
}

}  // namespace vorlan::fuzz
