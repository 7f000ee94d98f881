#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace vorlan {

// The games' files are little-endian. These are the only place that packs and unpacks their
// numbers; both stay inside the span, so a short file can never be read or written past its end.
template <class T>
requires std::is_integral_v<T> std::optional<T> ReadLittle(std::span<const std::uint8_t> bytes,
                                                           std::int64_t offset) {
    constexpr auto size = static_cast<std::int64_t>(sizeof(T));
    if (offset < 0 || offset > static_cast<std::int64_t>(bytes.size()) - size) return std::nullopt;
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |=
            static_cast<Unsigned>(Unsigned{bytes[static_cast<std::size_t>(offset) + i]} << (8 * i));
    return static_cast<T>(value);
}

template <class T>
requires std::is_integral_v<T>
bool WriteLittle(std::span<std::uint8_t> bytes, std::int64_t offset, T value) {
    constexpr auto size = static_cast<std::int64_t>(sizeof(T));
    if (offset < 0 || offset > static_cast<std::int64_t>(bytes.size()) - size) return false;
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[static_cast<std::size_t>(offset) + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return true;
}

}  // namespace vorlan
