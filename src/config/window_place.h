#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlan {

// Where a window stood and how large it was, as Vorlan.cfg keeps it: the inner area's top left
// corner and size in device-independent pixels, and whether the window was maximised (the size
// is then the one it returns to).
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(const WindowPlace&) const = default;
};

// "x,y,width,height" with ",max" for a maximised window. A value that is not four whole numbers
// with a positive size (a hand-edited or cut line) is no place at all, so the window falls back
// to its design size.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
std::string FormatWindowPlace(const WindowPlace& place);

// A place kept from another screen or resolution can lie partly or wholly off the present
// screen: the size is cut to the screen's available area (never below `minimum`), and the window
// is moved so that all of it lies on that area.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
WindowPlace FitOnScreen(WindowPlace place, const ScreenArea& screen, int minimumWidth,
                        int minimumHeight);

// A window of the size given that goes with `owner` (its frame): beside it on the right where
// the screen has room, so that neither hides the other, else over its right edge; top edges in
// line; the size cut to the screen and all of it on the screen.
WindowPlace PlaceBeside(const WindowPlace& owner, int width, int height, const ScreenArea& screen);

}  // namespace vorlan
