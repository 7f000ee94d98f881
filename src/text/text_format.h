#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace vorlan {

using FormatArg = std::variant<std::string_view, std::int64_t>;

// Longest text a formatted entry may become; longer results are cut.
inline constexpr std::size_t kMaxFormattedLength = 255;

// printf-style formatting for texts that come from the language file, which is outside input.
// Substitutes %s, %d, %i and %u (flags - + blank 0, a width, a precision) and %% from the given
// arguments in order. A conversion that is unknown, that meets an argument of the other kind, or
// for which no argument is left is copied as it stands; nothing is ever read that was not given,
// and %n writes nothing. After a number, a choice "{one|more}" gives the words that agree with it
// ("%d {Fahrzeug|Fahrzeuge}"); before any number braces are plain text. The result is cut after
// kMaxFormattedLength characters.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args = {});

}  // namespace vorlan
