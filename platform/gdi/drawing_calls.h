// Inside the platform layer: one drawing call with all it takes from its DC, in logical
// pixels, and how it is drawn on a surface of any scale.
#pragma once

#include <string>
#include <variant>

#include "platform/gdi/raster.h"
#include "platform/host.h"
#include "platform/win_types.h"

namespace platform::gdi {

// FillRect and SetPixel: a paint over an area, right and bottom excluded.
struct FillCall {
    raster::Area area;
    raster::Paint paint;
};

// Rectangle, its corners in order: a one-pixel outline in the pen's colour inside the
// bounds and the brush's paint within; without a pen the paint alone, less the right
// column and the bottom row.
struct RectangleCall {
    raster::Area bounds;
    bool outlined = true;
    uint32_t outline = 0;   // pixel form
    bool filled = true;     // false for the null brush
    raster::Paint fill;
};

// LineTo: from one point to the next, the end point left out.
struct LineCall {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t x1 = 0;
    int64_t y1 = 0;
    uint32_t colour = 0;   // pixel form
};

// DrawText: the text set in its rectangle, never outside it.
struct TextCall {
    std::u16string text;
    RECT rect{};
    LOGFONTA font{};
    UINT format = 0;
    COLORREF colour = 0;
    bool opaque = false;
    COLORREF background = 0;
};

using DrawingCall = std::variant<FillCall, RectangleCall, LineCall, TextCall>;

// Draws the call on the surface at the surface's scale. Each logical edge becomes the device
// edge PixelScale::toDevice gives, and every one-pixel stroke (an outline, a line, a hatch
// line) is PixelScale::strokeWidth wide. Returns the device area it changed.
raster::Area draw(const PixelSurface& surface, const DrawingCall& call);

// In logical pixels, at every scale: where the call may change pixels, and where it paints
// over all that lay there (empty when something under it shows through).
raster::Area reach(const DrawingCall& call);
raster::Area paintedOver(const DrawingCall& call);

// A logical area in the device pixels of a scale, and a paint as it is put down at that scale.
raster::Area toDevice(const PixelScale& scale, const raster::Area& area);
raster::Paint atScale(const PixelScale& scale, raster::Paint paint);

// A block copy in logical pixels: between surfaces of one scale each device pixel as it
// stands, else the nearest (raster::copyAcrossScales). Returns the device area written.
raster::Area copyBlock(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
                       const PixelSurface& source, int64_t sourceX, int64_t sourceY);

}  // namespace platform::gdi
