#include "text/umlauts.h"

#include <array>
#include <utility>

namespace vorlan {

namespace {

// (game code, Windows-1252). The sharp s is 0x9E in the games, not code page 437's 0xE1.
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kPairs = {{
    {0x81, 0xFC},  // ü
    {0x84, 0xE4},  // ä
    {0x8E, 0xC4},  // Ä
    {0x94, 0xF6},  // ö
    {0x99, 0xD6},  // Ö
    {0x9A, 0xDC},  // Ü
    {0x9E, 0xDF},  // ß
}};

}  // namespace

void ConvertUmlauts(char* text, std::size_t size, bool toWindows) {
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        for (const auto& [dos, windows] : kPairs) {
            const unsigned char from = toWindows ? dos : windows;
            if (byte == from) {
                text[i] = static_cast<char>(toWindows ? windows : dos);
                break;
            }
        }
    }
}

void ConvertUmlautsToWindows(std::string& text) {
    ConvertUmlauts(text.data(), text.size(), true);
}

void ConvertUmlautsToDos(std::string& text) {
    ConvertUmlauts(text.data(), text.size(), false);
}

}  // namespace vorlan
