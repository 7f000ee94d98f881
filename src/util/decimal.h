#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlan {

// Every input field of the editor reads its text with this: a decimal integer that fits 32 bits,
// with one optional sign and blanks around it. Nothing for any other text, an empty one included;
// the caller then keeps the field's old value (or its default).
std::optional<std::int32_t> ParseDecimal(std::string_view text);

// Whether a text is the start of a number that ParseDecimal would read once digits follow:
// blanks and at most one sign, nothing else. An input field takes such a text while it is typed;
// it refuses every other text ParseDecimal does not read.
bool IsDecimalStart(std::string_view text);

}  // namespace vorlan
