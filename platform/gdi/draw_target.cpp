// The pixels a drawing call draws on: a memory DC's bitmap, or a window's pixels inside an update.
#include "platform/gdi/draw_target.h"

#include <utility>

#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/window_pixels.h"
#include "platform/win_user.h"

namespace platform::gdi {

DrawTarget::DrawTarget(HDC handle) : dc(findDC(handle)) {
    if (dc == nullptr) return;
    if (dc->window != nullptr) {
        RECT client{};
        GetClientRect(dc->window, &client);
        const raster::Area whole = toDevice(windowScale(dc->window), {client.left, client.top, client.right, client.bottom});
        pixels = beginWindowUpdate(dc->window, {raster::toRect(whole)});
        updating = true;
    } else {
        pixels = dc->bitmap != nullptr ? dc->bitmap->unsettledSurface() : PixelSurface{};
    }
    usable = raster::usable(pixels);
}

const PixelSurface& DrawTarget::surface() {
    if (Bitmap* bitmap = memoryBitmap()) settlePendingFill(*bitmap, {});
    return pixels;
}

Bitmap* DrawTarget::memoryBitmap() const { return dc != nullptr && dc->window == nullptr ? dc->bitmap : nullptr; }

DrawTarget::~DrawTarget() {
    if (dc == nullptr) return;
    if (dc->window == nullptr) {
        if (!drawn.empty() && dc->bitmap != nullptr && dc->bitmap->drawnFor != nullptr) dc->bitmap->drawn.add(drawn);
        return;
    }
    if (updating) endWindowUpdate(dc->window);
    if (drawn.empty()) return;
    forgetWindowCopy(dc->window);
    const RECT area = raster::toRect(drawn);
    presentWindow(dc->window, area, {area});
}

void DrawTarget::draw(DrawingCall call) {
    Bitmap* bitmap = memoryBitmap();
    const FillCall* fill = std::get_if<FillCall>(&call);
    if (bitmap != nullptr) settlePendingFill(*bitmap, paintedOver(call));
    if (bitmap != nullptr && fill != nullptr) {
        bitmap->pendingFill = *fill;
        changed(raster::clipToSurface(pixels, toDevice(pixels.scale, fill->area)));
    } else {
        changed(gdi::draw(pixels, call));
    }
    if (bitmap != nullptr && bitmap->follows != nullptr) {
        bitmap->calls.add(std::move(call), {0, 0, bitmap->logicalWidth, bitmap->logicalHeight});
    }
}

void DrawTarget::copied(const raster::Area& area) {
    changed(area);
    Bitmap* bitmap = dc->window == nullptr ? dc->bitmap : nullptr;
    if (bitmap != nullptr && !area.empty()) bitmap->calls.giveUp();
}

void DrawTarget::changed(const raster::Area& area) { drawn = raster::unite(drawn, area); }

void settlePendingFill(Bitmap& bitmap, const raster::Area& paintedOverNext) {
    if (!bitmap.pendingFill) return;
    FillCall fill = *std::exchange(bitmap.pendingFill, std::nullopt);
    const PixelSurface pixels = bitmap.unsettledSurface();
    const raster::Area whole = fill.area;
    const raster::Area over = raster::intersect(whole, paintedOverNext);
    if (over.empty()) {
        draw(pixels, fill);
        return;
    }
    // What the next call leaves of it: the bands above and below, and the two sides between.
    for (const raster::Area& part : {raster::Area{whole.left, whole.top, whole.right, over.top},
                                     raster::Area{whole.left, over.bottom, whole.right, whole.bottom},
                                     raster::Area{whole.left, over.top, over.left, over.bottom},
                                     raster::Area{over.right, over.top, whole.right, over.bottom}}) {
        if (part.empty()) continue;
        fill.area = part;
        draw(pixels, fill);
    }
}

}  // namespace platform::gdi
