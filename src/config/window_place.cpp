/*
 * Converts a kept window place to and from the text of the EDITORWINDOW setting, and adjusts
 * places to fit a screen area. FormatWindowPlace writes four numbers and an optional ",max", which
 * is exactly the shape ParseWindowPlace accepts. FitOnScreen clamps the size first and then the
 * position. PlaceBeside picks a side next to an owner window and hands the result to FitOnScreen.
 */
#include "config/window_place.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace vorlan {

namespace {

// Accepts only text that is wholly one decimal int: "12" gives 12, while "12 ", "+5" or "" give
// none, and a number beyond int's range fails with an error from from_chars.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
    std::vector<std::string_view> parts;
    // Splits at every comma and keeps empty pieces, so "1,,3" gives three parts and the empty one
    // then fails WholeNumber.
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',')) {
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    // Four parts, or five where the fifth is exactly "max": "10,20,800,600,max" passes, while
    // "10,20,800,600,MAX" does not.
    if (parts.size() != 4 && (parts.size() != 5 || parts[4] != "max")) return std::nullopt;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> number = WholeNumber(parts[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    // The position may be negative, for a screen left of or above the primary one, but width and
    // height must be above zero.
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3], parts.size() == 5};
}

std::string FormatWindowPlace(const WindowPlace& place) {
    std::string text = std::to_string(place.x) + ',' + std::to_string(place.y) + ',' +
                       std::to_string(place.width) + ',' + std::to_string(place.height);
    if (place.maximized) text += ",max";
    return text;
}

WindowPlace FitOnScreen(WindowPlace place, const ScreenArea& screen, int minimumWidth,
                        int minimumHeight) {
    // Size comes first because the position limits below depend on it. The minimum wins over the
    // screen, so a screen narrower than minimumWidth still gives minimumWidth.
    place.width = std::max(std::min(place.width, screen.width), minimumWidth);
    place.height = std::max(std::min(place.height, screen.height), minimumHeight);
    // Right and bottom edges first, so that a window larger than the screen keeps its top left
    // corner, with the title bar, on the screen.
    place.x = std::max(std::min(place.x, screen.x + screen.width - place.width), screen.x);
    // Example for y: screen y 0, height 1040, window height 600, y 700 gives min(700, 440) = 440,
    // and max with 0 keeps 440.
    place.y = std::max(std::min(place.y, screen.y + screen.height - place.height), screen.y);
    return place;
}

WindowPlace PlaceBeside(const WindowPlace& owner, int width, int height, const ScreenArea& screen) {
    // The size is cut to the screen here, so the side chosen below uses the width the window will
    // really have; y copies the owner's top edge.
    WindowPlace place{0, owner.y, std::min(width, screen.width), std::min(height, screen.height),
                      false};
    const int right = owner.x + owner.width;
    // Owner spanning 100..900 on a 1920-wide screen, width 600: 1500 <= 1920, so x is 900. Owner
    // spanning 1000..1800: 2400 > 1920, so x is 1200 and the window's right edge meets the
    // owner's.
    place.x = right + place.width <= screen.x + screen.width ? right : right - place.width;
    // The size just set serves as the minimum, so FitOnScreen only moves the window, for example
    // back onto the screen when x fell left of it.
    return FitOnScreen(place, screen, place.width, place.height);
}

}  // namespace vorlan
