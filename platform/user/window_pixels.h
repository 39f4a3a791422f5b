// Inside the platform layer: a top-level window's pixels, the host's surface or the window's own, read, changed and shown.
#pragma once

#include <vector>

#include "platform/host.h"
#include "platform/win_types.h"

namespace platform {

struct WindowRecord;

// Where a window's pixels live: with a host that keeps them (WindowHost::keepsWindowPixels)
// in the host's surface, else in the window's record, the client area in device pixels at
// the window's scale. Made at the window's creation, once the host has made its window, and
// made anew (blank) when its scale changes.
void makeWindowPixels(WindowRecord& record);
// Resizes them to a client area of width x height logical pixels, keeping the old pixels at
// the top left (a host that keeps the pixels has done so already); returns the logical parts
// that are new (right, then bottom).
std::vector<RECT> resizeWindowPixels(WindowRecord& record, int width, int height);
// The device pixels to a logical pixel of the window (1 for an unknown window).
PixelScale windowScale(HWND window);

// Changing a window's pixels: the surface to change inside areas (the host's, begun for
// them, or the window's own; empty for an unknown window), the end of the change, and the
// notice of what a drawing call changed, which the host shows at once. Every begin is ended.
// The areas are in the window's device pixels. Reading them: platform::windowPixels
// (platform/host.h).
PixelSurface beginWindowUpdate(HWND window, const std::vector<RECT>& areas);
void endWindowUpdate(HWND window);
void presentWindow(HWND window, const RECT& area, const std::vector<RECT>& changed);

}  // namespace platform
