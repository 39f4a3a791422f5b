// GDI's drawing calls with GDI's pixel rules: Rectangle, FillRect, lines, block copies and
// single pixels, each clipped to the DC's pixels and shown at once on a window DC.
#include <algorithm>
#include <utility>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/draw_target.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/window_pixels.h"
#include "platform/testing.h"
#include "platform/user/system_colours.h"
#include "platform/win_gdi.h"
#include "platform/win_user.h"

namespace raster = platform::raster;

namespace {

using platform::PixelSurface;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::DrawTarget;
using platform::raster::Area;
using platform::raster::Paint;

// What a brush puts down on a DC; false for the null brush. Hatch gaps take the DC's
// background colour when its mode is opaque and are left alone when it is transparent.
bool paintOfBrush(const Brush& brush, int backgroundMode, COLORREF backgroundColour, Paint* paint) {
    switch (brush.style) {
        case Brush::Style::Null: return false;
        case Brush::Style::Solid: paint->pattern = Paint::Pattern::Solid; break;
        case Brush::Style::DiagonalCross: paint->pattern = Paint::Pattern::DiagonalCross; break;
    }
    paint->colour = platform::raster::pixelFromColour(brush.colour);
    paint->paintGaps = backgroundMode == OPAQUE;
    paint->gapColour = platform::raster::pixelFromColour(backgroundColour);
    return true;
}

enum class BrushPaint { Paint, Nothing, Invalid };

// A brush handle or a system colour index + 1 (FillRect, window class backgrounds).
BrushPaint paintOfHandle(HBRUSH brush, int backgroundMode, COLORREF backgroundColour, Paint* paint) {
    COLORREF system = 0;
    if (platform::systemColourOfBrush(brush, &system)) {
        paint->pattern = Paint::Pattern::Solid;
        paint->colour = platform::raster::pixelFromColour(system);
        return BrushPaint::Paint;
    }
    const Brush* object = platform::gdi::findAs<Brush>(brush, platform::gdi::Kind::Brush);
    if (object == nullptr) return BrushPaint::Invalid;
    return paintOfBrush(*object, backgroundMode, backgroundColour, paint) ? BrushPaint::Paint : BrushPaint::Nothing;
}

}  // namespace

namespace platform {

void fillWindowBackground(HWND window, const RECT& area) {
    // No DC here: hatch gaps take a new DC's opaque white background.
    Paint paint;
    HBRUSH brush = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(GetClassLongA(window, GCL_HBRBACKGROUND)));
    if (paintOfHandle(brush, OPAQUE, 0xFFFFFF, &paint) != BrushPaint::Paint) return;
    const PixelSurface pixels = beginWindowUpdate(window, {area});
    if (!raster::fill(pixels, {area.left, area.top, area.right, area.bottom}, paint).empty()) {
        gdi::forgetWindowCopy(window);
    }
    endWindowUpdate(window);
}

}  // namespace platform

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr) return FALSE;
    const PixelSurface& surface = target.surface();
    int64_t l = left, t = top, r = right, b = bottom;
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);

    Paint fill;
    const bool filled = paintOfBrush(*context->brush, context->backgroundMode, context->backgroundColour, &fill);
    Area drawn;
    if (context->pen->null) {
        // Without a pen the figure loses its right column and bottom row.
        if (filled) drawn = raster::fill(surface, {l, t, r - 1, b - 1}, fill);
    } else {
        // The one-pixel outline lies inside the rectangle; the brush fills what it encloses.
        if (filled) drawn = raster::fill(surface, {l + 1, t + 1, r - 1, b - 1}, fill);
        if (r > l && b > t) {
            Paint outline;
            outline.colour = raster::pixelFromColour(context->pen->colour);
            drawn = raster::unite(drawn, raster::fill(surface, {l, t, r, t + 1}, outline));
            drawn = raster::unite(drawn, raster::fill(surface, {l, b - 1, r, b}, outline));
            drawn = raster::unite(drawn, raster::fill(surface, {l, t, l + 1, b}, outline));
            drawn = raster::unite(drawn, raster::fill(surface, {r - 1, t, r, b}, outline));
        }
    }
    target.changed(drawn);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr || rect == nullptr) return 0;
    Paint paint;
    switch (paintOfHandle(brush, context->backgroundMode, context->backgroundColour, &paint)) {
        case BrushPaint::Invalid: return 0;
        case BrushPaint::Nothing: return 1;
        case BrushPaint::Paint: break;
    }
    // Right and bottom edges excluded; an inverted rectangle fills nothing.
    target.changed(raster::fill(target.surface(), {rect->left, rect->top, rect->right, rect->bottom}, paint));
    return 1;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* context = platform::gdi::findDC(dc);
    if (context == nullptr) return FALSE;
    if (previous != nullptr) *previous = context->position;
    context->position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr) return FALSE;
    if (!context->pen->null) {
        const uint32_t colour = raster::pixelFromColour(context->pen->colour);
        target.changed(raster::line(target.surface(), context->position.x, context->position.y, x, y, colour));
    }
    context->position = {x, y};
    return TRUE;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    if (rop != SRCCOPY || width < 0 || height < 0) return FALSE;
    DeviceContext* to = platform::gdi::findDC(destination);
    DeviceContext* from = platform::gdi::findDC(source);
    if (to == nullptr || from == nullptr) return FALSE;
    // The back buffer's road to the window: only what differs is written and shown.
    if (to->window != nullptr && from->window == nullptr && from->bitmap != nullptr) {
        return platform::gdi::copyBitmapToWindow(to->window, x, y, width, height, *from->bitmap, sourceX, sourceY)
                   ? TRUE
                   : FALSE;
    }
    const PixelSurface fromPixels = platform::gdi::targetSurface(*from);
    if (!raster::usable(fromPixels)) return FALSE;
    DrawTarget target(destination);
    if (target.context() == nullptr) return FALSE;
    target.changed(raster::copy(target.surface(), x, y, width, height, fromPixels, sourceX, sourceY));
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = platform::gdi::findDC(dc);
    if (context == nullptr) return CLR_INVALID;
    const PixelSurface surface = platform::gdi::targetSurface(*context);
    if (!raster::usable(surface) || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    return raster::colourFromPixel(surface.pixels[static_cast<size_t>(y) * surface.stride + x]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DrawTarget target(dc);
    const PixelSurface& surface = target.surface();
    if (target.context() == nullptr || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
    surface.pixels[static_cast<size_t>(y) * surface.stride + x] = raster::pixelFromColour(colour);
    target.changed({x, y, x + 1, y + 1});
    return colour & 0xFFFFFF;
}
