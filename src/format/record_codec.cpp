/*
 * Converts names between text and zero-terminated byte fields of fixed size.
 */
#include "format/record_codec.h"

#include <algorithm>

namespace vorlan {

std::string DecodeName(std::span<const std::uint8_t> field) {
    // A field without a zero byte gives all of its bytes.
    return std::string(field.begin(), std::find(field.begin(), field.end(), std::uint8_t{0}));
}

void EncodeName(std::string_view name, std::span<std::uint8_t> field, std::size_t maxCharacters) {
    const std::size_t length = std::min({name.size(), maxCharacters, field.size()});
    std::copy_n(name.begin(), length, field.begin());
    // A name that fills the field gets no terminator.
    if (length < field.size()) field[length] = 0;
}

}  // namespace vorlan
