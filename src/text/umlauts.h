#pragma once

#include <cstddef>
#include <string>

namespace vorlan {

// The games store typed names in their own DOS codes. Only the seven German letters differ from
// Windows-1252; every other byte passes unchanged. Conversion stops at the first zero byte.
void ConvertUmlauts(char* text, std::size_t size, bool toWindows);
void ConvertUmlautsToWindows(std::string& text);
void ConvertUmlautsToDos(std::string& text);

}  // namespace vorlan
