// Bitmap-to-window copies that compare only where the window and the bitmap may differ.
//
// For each window: the bitmap it last took a copy of, the offset of that copy and an area
// over which the window held the bitmap's pixels then. The window still holds them there
// except where the bitmap has been drawn on since (Bitmap::drawn, kept while the bitmap's
// drawnFor is this window). A copy of that bitmap at that offset inside that area therefore
// compares only the drawn parts; any other copy compares everything it copies, and then
// starts the record afresh.
#include "platform/gdi/window_copy.h"

#include <unordered_map>

#include "platform/gdi/raster.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/window_pixels.h"
#include "platform/reset_hooks.h"

namespace platform::gdi {
namespace {

using raster::Area;

struct WindowCopy {
    const void* bitmap = nullptr;   // the bitmap's handle (never reused within a run)
    int64_t shiftX = 0;
    int64_t shiftY = 0;
    Area held;                      // where the window held the bitmap's pixels
};

std::unordered_map<HWND, WindowCopy> copies;   // window thread only

void resetWindowCopies() { copies.clear(); }

[[maybe_unused]] const bool registered = (onResetForTests(&resetWindowCopies), true);

int64_t size(const Area& area) { return (area.right - area.left) * (area.bottom - area.top); }

std::vector<RECT> toRects(const std::vector<Area>& areas) {
    std::vector<RECT> rects;
    rects.reserve(areas.size());
    for (const Area& area : areas) rects.push_back(raster::toRect(area));
    return rects;
}

}  // namespace

bool copyBitmapToWindow(HWND window, int x, int y, int width, int height, Bitmap& bitmap, int sourceX, int sourceY) {
    const PixelSurface source = bitmap.surface();
    const PixelSurface shown = windowPixels(window);
    if (!raster::usable(shown) || !raster::usable(source)) return false;
    const Area target = raster::copyTarget(shown, x, y, width, height, source, sourceX, sourceY);
    if (target.empty()) return true;
    const int64_t shiftX = static_cast<int64_t>(x) - sourceX;
    const int64_t shiftY = static_cast<int64_t>(y) - sourceY;

    auto found = copies.find(window);
    const bool sameCopy = found != copies.end() && found->second.bitmap == bitmap.handle &&
                          found->second.shiftX == shiftX && found->second.shiftY == shiftY &&
                          bitmap.drawnFor == window;
    const bool known = sameCopy && raster::contains(found->second.held, target);
    const std::vector<Area> compared = known ? bitmap.drawn.within(target) : std::vector<Area>{target};

    std::vector<Area> changed;
    if (!compared.empty()) {
        const PixelSurface pixels = beginWindowUpdate(window, toRects(compared));
        for (const Area& area : compared) {
            const Area written = raster::copyChanged(pixels, area, source, shiftX, shiftY);
            if (!written.empty()) changed.push_back(written);
        }
        endWindowUpdate(window);
    }

    // The window now holds the bitmap over the target, besides where it held it already.
    if (sameCopy) {
        if (size(target) > size(found->second.held)) found->second.held = target;
    } else {
        if (bitmap.drawnFor != nullptr && bitmap.drawnFor != window) copies.erase(bitmap.drawnFor);
        bitmap.drawn.clear();
        bitmap.drawnFor = window;
        copies[window] = WindowCopy{bitmap.handle, shiftX, shiftY, target};
    }
    bitmap.drawn.subtract(target);
    presentWindow(window, raster::toRect(target), toRects(changed));
    return true;
}

void forgetWindowCopy(HWND window) { copies.erase(window); }

}  // namespace platform::gdi
