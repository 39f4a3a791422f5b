// The system colours: our own fixed palette, a light grey scroll-bar colour for the window
// background, chosen apart from the card colours (0xD2D2D2, 0xE1E1E1, 0xFAFAFA).
#include "platform/user/system_colours.h"

#include <cstdint>

#include "platform/testing.h"
#include "platform/win_user.h"

namespace platform {
namespace {

constexpr COLORREF palette[SYSTEM_COLOUR_COUNT] = {
    RGB(200, 200, 200),  //  0 scroll bar: the window background
    RGB(0, 78, 152),     //  1 desktop
    RGB(153, 180, 209),  //  2 active caption
    RGB(191, 205, 219),  //  3 inactive caption
    RGB(240, 240, 240),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(100, 100, 100),  //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(0, 0, 0),        //  9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(244, 247, 252),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application workspace
    RGB(0, 120, 215),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlighted text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(109, 109, 109),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(67, 78, 84),     // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 3-D dark shadow
    RGB(227, 227, 227),  // 22 3-D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(0, 0, 0),        // 25 unused
    RGB(0, 102, 204),    // 26 hot-tracked item
    RGB(185, 209, 234),  // 27 active caption gradient
    RGB(215, 228, 242),  // 28 inactive caption gradient
    RGB(0, 120, 215),    // 29 menu highlight
    RGB(240, 240, 240),  // 30 menu bar
};

}  // namespace

bool systemColourOfBrush(HBRUSH brush, COLORREF* colour) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value < 1 || value > SYSTEM_COLOUR_COUNT) return false;
    *colour = palette[value - 1];
    return true;
}

}  // namespace platform

DWORD GetSysColor(int index) {
    return index >= 0 && index < platform::SYSTEM_COLOUR_COUNT ? platform::palette[index] : 0;
}
