/*
 * Parses a bases-tab edit as a decimal integer: surrounding whitespace trimmed, one optional sign,
 * then one to nine digits.
 */
#include "bases/base_input.h"

#include <cctype>

namespace vorlan {

std::optional<std::int64_t> ReadBaseNumber(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign leaves nothing and fails; nine digits cap the value at 999999999, so value never
    // overflows.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace vorlan
