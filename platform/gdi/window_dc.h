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
// Fills the window's pixels with its class background (a new or resized window) over a
// logical area; nothing is presented.
void fillWindowBackground(HWND window, const RECT& area);
// The device pixels to a logical pixel of the window (1 for an unknown window).
PixelScale windowScale(HWND window);
// After the window's scale changed: the bitmaps that follow it drawn again at the new
// scale, the window's pixels made again from its background and the bitmap it last took a
// copy of, and the whole window shown.
void redrawAtWindowScale(HWND window);

// Changing a window's pixels: the surface to change inside areas (the host's, begun for
// them, or the window's own; empty for an unknown window), the end of the change, and the
// notice of what a drawing call changed, which the host shows at once. Every begin is ended.
// The areas are in the window's device pixels.
PixelSurface beginWindowUpdate(HWND window, const std::vector<RECT>& areas);
void endWindowUpdate(HWND window);
void presentWindow(HWND window, const RECT& area, const std::vector<RECT>& changed);

}  // namespace platform
