// Inside the platform layer: block copies from a bitmap to a window that compare before they write.
#pragma once

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

// BitBlt from a bitmap to a window, with the same pixel result as a plain copy. The window
// remembers which bitmap it last took a copy of (at which offset, over which area) and the
// bitmap what was drawn into it since; only there can the two differ, so only there are they
// compared, and only the rows that differ are written. The host is shown the box of what
// changed, or nothing. False when either side has no pixels. Coordinates are logical; a
// bitmap and a window of one scale are compared and copied in their device pixels, others
// copied whole, nearest pixel to nearest pixel.
bool copyBitmapToWindow(HWND window, int x, int y, int width, int height, Bitmap& bitmap, int sourceX, int sourceY);
// The window's pixels were changed by something else (a drawing call, a resize): its next
// copy compares all it copies.
void forgetWindowCopy(HWND window);

// A copy's logical arguments, and the bitmap a window last took a copy of with them.
struct LogicalCopy {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    int sourceY = 0;
};
struct LastCopy {
    const void* bitmap = nullptr;   // none
    LogicalCopy copy;               // the largest made since the bitmap was first copied
};
// Takes the window's record of its copies away (its pixels are about to be made again at a
// new scale), and makes the last copy again over them, comparing all it copies.
LastCopy takeLastCopy(HWND window);
void copyAgain(HWND window, const LastCopy& last);

}  // namespace platform::gdi
