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

#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/window_dc.h"
#include "platform/reset_hooks.h"

namespace platform::gdi {
namespace {

using raster::Area;

struct WindowCopy {
    const void* bitmap = nullptr;   // the bitmap's handle (never reused within a run)
    int64_t shiftX = 0;             // device pixels, as the rest
    int64_t shiftY = 0;
    Area held;                      // where the window held the bitmap's pixels
    LogicalCopy largest;            // the copy that gave held, to make it again at another scale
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

// A copy between a bitmap and a window of different scales (a bitmap not made for the
// window): written whole, the nearest pixels, and shown whole.
void copyAcrossScales(HWND window, const LogicalCopy& logical, Bitmap& bitmap) {
    const PixelSurface shown = windowPixels(window);
    const Area block = toDevice(shown.scale, {logical.x, logical.y, static_cast<int64_t>(logical.x) + logical.width,
                                              static_cast<int64_t>(logical.y) + logical.height});
    const Area target = raster::clipToSurface(shown, block);
    if (target.empty()) return;
    copies.erase(window);
    const PixelSurface pixels = beginWindowUpdate(window, {raster::toRect(target)});
    const Area written = raster::copyAcrossScales(pixels, logical.x, logical.y, logical.width, logical.height,
                                                  bitmap.surface(), logical.sourceX, logical.sourceY);
    endWindowUpdate(window);
    presentWindow(window, raster::toRect(target), written.empty() ? std::vector<RECT>{} : toRects({written}));
}

}  // namespace

bool copyBitmapToWindow(HWND window, int x, int y, int width, int height, Bitmap& bitmap, int sourceX, int sourceY) {
    const PixelSurface source = bitmap.surface();
    const PixelSurface shown = windowPixels(window);
    if (!raster::usable(shown) || !raster::usable(source)) return false;
    const LogicalCopy logical{x, y, width, height, sourceX, sourceY};
    if (!(source.scale == shown.scale)) {
        copyAcrossScales(window, logical, bitmap);
        return true;
    }
    // From here on in device pixels.
    const PixelScale& scale = shown.scale;
    const int64_t left = scale.toDevice(x);
    const int64_t top = scale.toDevice(y);
    const int64_t deviceSourceX = scale.toDevice(sourceX);
    const int64_t deviceSourceY = scale.toDevice(sourceY);
    const Area target = raster::copyTarget(shown, left, top, scale.toDevice(static_cast<int64_t>(x) + width) - left,
                                           scale.toDevice(static_cast<int64_t>(y) + height) - top, source,
                                           deviceSourceX, deviceSourceY);
    if (target.empty()) return true;
    const int64_t shiftX = left - deviceSourceX;
    const int64_t shiftY = top - deviceSourceY;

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
        if (size(target) > size(found->second.held)) {
            found->second.held = target;
            found->second.largest = logical;
        }
    } else {
        if (bitmap.drawnFor != nullptr && bitmap.drawnFor != window) copies.erase(bitmap.drawnFor);
        bitmap.drawn.clear();
        bitmap.drawnFor = window;
        copies[window] = WindowCopy{bitmap.handle, shiftX, shiftY, target, logical};
    }
    bitmap.drawn.subtract(target);
    presentWindow(window, raster::toRect(target), toRects(changed));
    return true;
}

void forgetWindowCopy(HWND window) { copies.erase(window); }

LastCopy takeLastCopy(HWND window) {
    auto found = copies.find(window);
    if (found == copies.end()) return {};
    const LastCopy last{found->second.bitmap, found->second.largest};
    copies.erase(found);
    return last;
}

void copyAgain(HWND window, const LastCopy& last) {
    Bitmap* bitmap = findAs<Bitmap>(last.bitmap, Kind::Bitmap);
    if (bitmap == nullptr) return;
    forgetWindowCopy(window);
    const LogicalCopy& copy = last.copy;
    copyBitmapToWindow(window, copy.x, copy.y, copy.width, copy.height, *bitmap, copy.sourceX, copy.sourceY);
}

}  // namespace platform::gdi
