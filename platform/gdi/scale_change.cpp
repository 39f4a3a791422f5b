// A window's change of scale: the bitmaps made for it drawn again at the new scale, and the
// window's own pixels made again from what made them.
#include <new>
#include <vector>

#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
#include "platform/win_user.h"

namespace platform::gdi {
namespace {

// New pixels at the scale: the recorded calls drawn again on black, or, where the record gave
// up, the old pixels scaled to the nearest. A bitmap too large for the scale keeps its pixels.
void redrawAtScale(Bitmap& bitmap, const PixelScale& scale) {
    if (bitmap.scale == scale) return;
    const int64_t width = scale.toDevice(bitmap.logicalWidth);
    const int64_t height = scale.toDevice(bitmap.logicalHeight);
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels;
    try {
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
        return;
    }
    const PixelSurface redrawn{pixels.data(), static_cast<int>(width), static_cast<int>(height), static_cast<int>(width),
                               scale};
    if (bitmap.calls.complete()) {
        bitmap.calls.drawAgain(redrawn);
    } else {
        copyBlock(redrawn, 0, 0, bitmap.logicalWidth, bitmap.logicalHeight, bitmap.surface(), 0, 0);
    }
    bitmap.pixels.swap(pixels);
    bitmap.width = static_cast<int>(width);
    bitmap.height = static_cast<int>(height);
    bitmap.scale = scale;
    // Every window that held its pixels holds them no longer.
    bitmap.drawn.clear();
    if (bitmap.drawnFor != nullptr) forgetWindowCopy(bitmap.drawnFor);
    bitmap.drawnFor = nullptr;
}

}  // namespace

}  // namespace platform::gdi

namespace platform {

void redrawAtWindowScale(HWND window) {
    const PixelScale scale = windowScale(window);
    const gdi::LastCopy last = gdi::takeLastCopy(window);
    for (gdi::Bitmap* bitmap : gdi::bitmapsFollowing(window)) gdi::redrawAtScale(*bitmap, scale);
    RECT client{};
    GetClientRect(window, &client);
    fillWindowBackground(window, client);
    gdi::copyAgain(window, last);
    const RECT whole = raster::toRect(gdi::toDevice(scale, {client.left, client.top, client.right, client.bottom}));
    presentWindow(window, whole, {whole});
}

}  // namespace platform
