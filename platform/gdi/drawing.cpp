// GDI's drawing calls: Rectangle, FillRect, lines, block copies and single pixels, each with
// what it takes from its DC, clipped to the DC's pixels and shown at once on a window DC.
// GDI's pixel rules, at any scale, are drawing_calls.cpp's.
#include <algorithm>
#include <utility>

#include "platform/gdi/draw_target.h"
#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/window_copy.h"
#include "platform/gdi/window_dc.h"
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
using platform::gdi::FillCall;
using platform::gdi::LineCall;
using platform::gdi::RectangleCall;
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
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
    if (paintOfHandle(brush, OPAQUE, 0xFFFFFF, &paint) != BrushPaint::Paint) return;
    const PixelScale scale = windowScale(window);
    const Area device = gdi::toDevice(scale, {area.left, area.top, area.right, area.bottom});
    const PixelSurface pixels = beginWindowUpdate(window, {raster::toRect(device)});
    if (!raster::fill(pixels, device, gdi::atScale(scale, paint)).empty()) gdi::forgetWindowCopy(window);
    endWindowUpdate(window);
}

}  // namespace platform

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr) return FALSE;
    int64_t l = left, t = top, r = right, b = bottom;
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    RectangleCall call;
    call.bounds = {l, t, r, b};
    call.outlined = !context->pen->null;
    call.outline = raster::pixelFromColour(context->pen->colour);
    call.filled = paintOfBrush(*context->brush, context->backgroundMode, context->backgroundColour, &call.fill);
    target.draw(call);
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr || rect == nullptr) return 0;
    FillCall call;
    switch (paintOfHandle(brush, context->backgroundMode, context->backgroundColour, &call.paint)) {
        case BrushPaint::Invalid: return 0;
        case BrushPaint::Nothing: return 1;
        case BrushPaint::Paint: break;
    }
    // Right and bottom edges excluded; an inverted rectangle fills nothing.
    call.area = {rect->left, rect->top, rect->right, rect->bottom};
    target.draw(call);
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
        target.draw(LineCall{context->position.x, context->position.y, x, y, raster::pixelFromColour(context->pen->colour)});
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
    target.copied(platform::gdi::copyBlock(target.surface(), x, y, width, height, fromPixels, sourceX, sourceY));
    return TRUE;
}

namespace {

// The device pixel at the top left of a logical pixel, or null outside the surface.
uint32_t* pixelAt(const PixelSurface& surface, int x, int y) {
    const int64_t dx = surface.scale.toDevice(x);
    const int64_t dy = surface.scale.toDevice(y);
    if (!raster::usable(surface) || dx < 0 || dy < 0 || dx >= surface.width || dy >= surface.height) return nullptr;
    return surface.pixels + static_cast<size_t>(dy) * surface.stride + dx;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = platform::gdi::findDC(dc);
    if (context == nullptr) return CLR_INVALID;
    const uint32_t* pixel = pixelAt(platform::gdi::targetSurface(*context), x, y);
    return pixel != nullptr ? raster::colourFromPixel(*pixel) : CLR_INVALID;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DrawTarget target(dc);
    if (target.context() == nullptr || pixelAt(target.surface(), x, y) == nullptr) return CLR_INVALID;
    FillCall call;
    call.area = {x, y, static_cast<int64_t>(x) + 1, static_cast<int64_t>(y) + 1};
    call.paint.colour = raster::pixelFromColour(colour);
    target.draw(call);
    return colour & 0xFFFFFF;
}
