// Inside the platform layer: how the window side (windows, painting) and the GDI side
// (device contexts, raster operations) meet. Not for the game code.
#pragma once

#include <vector>

#include "platform/host.h"
#include "platform/win_types.h"

namespace platform {

// A device context drawing onto the window's own pixels (platform::windowPixels); a change
// made through it is shown at once through the window host's present().
HDC createWindowDC(HWND window);
void deleteWindowDC(HDC dc);
// Fills the window's pixels with its class background (a new or resized window); nothing is
// presented.
void fillWindowBackground(HWND window, const RECT& area);

// Changing a window's pixels: the surface to change inside areas (the host's, begun for
// them, or the window's own; empty for an unknown window), the end of the change, and the
// notice of what a drawing call changed, which the host shows at once. Every begin is ended.
PixelSurface beginWindowUpdate(HWND window, const std::vector<RECT>& areas);
void endWindowUpdate(HWND window);
void presentWindow(HWND window, const RECT& area, const std::vector<RECT>& changed);

}  // namespace platform
