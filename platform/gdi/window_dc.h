// Inside the platform layer: how the window side (windows, painting) and the GDI side
// (device contexts, raster operations) meet. Not for the game code.
#pragma once

#include "platform/win_types.h"

namespace platform {

// A device context drawing onto the window's own pixels (platform::windowPixels); a copy
// into it is shown at once through the window host's present().
HDC createWindowDC(HWND window);
void deleteWindowDC(HDC dc);
// Fills the window's pixels with its class background (a new or resized window).
void fillWindowBackground(HWND window, const RECT& area);

}  // namespace platform
