/*
 * Converts text between Windows-1252 and UTF-8 and checks UTF-8. Bytes below 0x80 and from 0xA0 up
 * are their own code points, and 0x80..0x9F go through kHighControls. The undefined bytes are kept
 * as their own values, so a Windows-1252 string survives the trip to UTF-8 and back byte for byte.
 * In the other direction, malformed sequences and code points with no byte each become '?'.
 */
#include "text/encoding.h"

#include <array>

namespace vorlan {

namespace {

// Code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// For example, 0x20AC takes the three-byte branch: 0x20AC >> 12 = 2 gives 0xE2, (0x20AC >> 6) &
// 0x3F = 2 gives 0x82, and 0x20AC & 0x3F = 0x2C gives 0xAC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; returns its length, or 0 when it is malformed.
std::size_t DecodeUtf8(std::string_view bytes, std::size_t pos, char32_t& cp) {
    // pos must be below bytes.size(); both callers' loops ensure it. Lead bytes 0x80..0xBF and
    // 0xF8 upward fall to the final else.
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > bytes.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // This rejects overlong forms, values past 0x10FFFF and surrogates. For example, C0 80 decodes
    // to 0, which is below the minimum of 0x80, so it is refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

char32_t Windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

char CodePointToWindows1252(char32_t cp) {
    // A code point is first tried as a byte that stands for itself, then searched among the 32
    // table entries.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        // A bad sequence costs one '?' per byte and decoding starts again at the next byte. A
        // three-byte sequence cut to E2 82 at the end thus gives two '?': the lead fails the
        // length check, and 0x82 is not a lead byte.
        if (length == 0) {
            out += '?';
            ++pos;
        } else {
            out += CodePointToWindows1252(cp);
            pos += length;
        }
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    // The reserve is only a guess: bytes 0x80..0x9F mostly need three bytes, so the string may
    // still grow.
    out.reserve(text.size() * 2);
    for (const char c : text)
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

// An empty string counts as valid.
bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(bytes, pos, cp);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

}  // namespace vorlan
