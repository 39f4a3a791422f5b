// The pixels a drawing call draws on: a memory DC's bitmap, or a window's pixels inside an update.
#include "platform/gdi/draw_target.h"

#include <utility>

#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
#include "platform/win_user.h"

namespace platform::gdi {

DrawTarget::DrawTarget(HDC handle) : dc(findDC(handle)) {
    if (dc == nullptr) return;
    if (dc->window != nullptr) {
        RECT client{};
        GetClientRect(dc->window, &client);
        const raster::Area whole = toDevice(windowScale(dc->window), {client.left, client.top, client.right, client.bottom});
        // Opened over the whole client area because the call's own reach is not known yet; the
        // destructor presents just the box that was drawn.
        pixels = beginWindowUpdate(dc->window, {raster::toRect(whole)});
        updating = true;
    } else {
        pixels = targetSurface(*dc);
    }
    // A false here makes context() null, so callers stop early; the destructor still ends the
    // update, which hangs on updating alone.
    usable = raster::usable(pixels);
}

DrawTarget::~DrawTarget() {
    if (dc == nullptr) return;
    if (dc->window == nullptr) {
        if (!drawn.empty() && dc->bitmap != nullptr && dc->bitmap->drawnFor != nullptr) dc->bitmap->drawn.add(drawn);
        return;
    }
    if (updating) endWindowUpdate(dc->window);
    if (drawn.empty()) return;
    // Pixels were drawn here without going through copyBitmapToWindow, so what is remembered of
    // its last copy no longer holds.
    forgetWindowCopy(dc->window);
    const RECT area = raster::toRect(drawn);
    presentWindow(dc->window, area, {area});
}

void DrawTarget::draw(DrawingCall call) {
    changed(gdi::draw(pixels, call));
    Bitmap* bitmap = dc->window == nullptr ? dc->bitmap : nullptr;
    if (bitmap != nullptr && bitmap->follows != nullptr) {
        // Comes last, since it moves call away: the drawing above still needs it.
        bitmap->calls.add(std::move(call), {0, 0, bitmap->logicalWidth, bitmap->logicalHeight});
    }
}

void DrawTarget::copied(const raster::Area& area) {
    changed(area);
    Bitmap* bitmap = dc->window == nullptr ? dc->bitmap : nullptr;
    // A copy clipped to nothing changes no pixel and leaves the record whole.
    if (bitmap != nullptr && !area.empty()) bitmap->calls.giveUp();
}

void DrawTarget::changed(const raster::Area& area) { drawn = raster::unite(drawn, area); }

}  // namespace platform::gdi
