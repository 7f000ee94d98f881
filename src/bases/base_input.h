#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlan {

// A decimal integer as the bases tab's edits take it: blanks around it and one sign allowed,
// nothing else. None for any other text, an empty one included, and for more than nine digits.
std::optional<std::int64_t> ReadBaseNumber(std::string_view text);

}  // namespace vorlan
