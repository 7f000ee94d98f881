#pragma once

#include <string>
#include <string_view>

namespace vorlan {

// The editor keeps every text in Windows-1252. These convert at the edges: the language file,
// the command-line tool's JSON and the Qt side.

// A character Windows-1252 cannot hold becomes '?'. Malformed UTF-8 bytes each become '?'.
std::string Utf8ToWindows1252(std::string_view utf8);
// The five bytes Windows-1252 leaves undefined map to the C1 control of the same value, so the
// conversion back gives the same bytes again.
std::string Windows1252ToUtf8(std::string_view text);
// Unicode code point of one Windows-1252 byte.
char32_t Windows1252ToCodePoint(unsigned char byte);
// Windows-1252 byte for a code point, or '?' when it has none.
char CodePointToWindows1252(char32_t codePoint);

bool IsValidUtf8(std::string_view bytes);

}  // namespace vorlan
