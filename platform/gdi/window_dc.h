// Inside the platform layer: the device contexts of windows, which the window side (painting)
// asks of the GDI side, and the redrawing at a new scale; the window's pixels themselves are
// platform/user/window_pixels.h's.
#pragma once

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
// After the window's scale changed: the bitmaps that follow it drawn again at the new
// scale, the window's pixels made again from its background and the bitmap it last took a
// copy of, and the whole window shown.
void redrawAtWindowScale(HWND window);

}  // namespace platform
