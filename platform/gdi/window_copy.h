// Inside the platform layer: block copies from a bitmap to a window that compare before they write.
#pragma once

#include "platform/gdi/gdi_objects.h"

namespace platform::gdi {

// BitBlt from a bitmap to a window, with the same pixel result as a plain copy. The window
// remembers which bitmap it last took a copy of (at which offset, over which area) and the
// bitmap what was drawn into it since; only there can the two differ, so only there are they
// compared, and only the rows that differ are written. The host is shown the box of what
// changed, or nothing. False when either side has no pixels.
bool copyBitmapToWindow(HWND window, int x, int y, int width, int height, Bitmap& bitmap, int sourceX, int sourceY);
// The window's pixels were changed by something else (a drawing call, a resize): its next
// copy compares all it copies.
void forgetWindowCopy(HWND window);

}  // namespace platform::gdi
