// Raster operations on our 32-bit pixel buffers: fills, hatch patterns, lines and block copies,
// each clipped to its surface. GDI's pixel rules are built on top of these (drawing.cpp).
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/win_types.h"

namespace platform::raster {

// COLORREF is 0x00BBGGRR; our pixels are 0x00RRGGBB.
constexpr uint32_t pixelFromColour(COLORREF colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr COLORREF colourFromPixel(uint32_t pixel) { return pixelFromColour(pixel & 0xFFFFFFu); }

// The diagonal cross hatch repeats every HATCH_SPACING pixels, aligned to the surface origin.
constexpr int HATCH_SPACING = 8;

// What a fill puts down: one colour, or a diagonal cross hatch whose gaps are either
// painted (opaque background) or left as they are (transparent background).
struct Paint {
    enum class Pattern { Solid, DiagonalCross };
    Pattern pattern = Pattern::Solid;
    uint32_t colour = 0;          // pixel form
    bool paintGaps = true;        // hatch only
    uint32_t gapColour = 0;       // pixel form; hatch only
    int64_t hatchSpacing = HATCH_SPACING;   // hatch only: device pixels between lines, and
    int64_t hatchWidth = 1;                 // each line's width (both grow with the scale)
    // Whether nothing under the fill shows through it.
    bool opaque() const { return pattern == Pattern::Solid || paintGaps; }
};

// A rectangle with 64-bit edges, right and bottom excluded, so that edge arithmetic on
// extreme coordinates cannot overflow.
struct Area {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

bool usable(const PixelSurface& surface);   // has pixels and a positive size
Area intersect(const Area& a, const Area& b);   // empty (right <= left or bottom <= top) if they do not meet
Area unite(const Area& a, const Area& b);       // the box around both; an empty one adds nothing
bool contains(const Area& outer, const Area& inner);   // inner lies inside outer, edges included
Area clipToSurface(const PixelSurface& surface, const Area& area);
RECT toRect(const Area& area);              // for an area already clipped to a surface

// Each returns the part of the surface it changed (empty if none).
Area fill(const PixelSurface& surface, const Area& area, const Paint& paint);
// End point excluded. A width above 1 puts a square of that side with its top left
// corner at each point of the line.
Area line(const PixelSurface& surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t colour,
          int64_t width = 1);
Area copy(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
          const PixelSurface& source, int64_t sourceX, int64_t sourceY);
// The part of destination that copy() with the same arguments writes (empty if none).
Area copyTarget(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
                const PixelSurface& source, int64_t sourceX, int64_t sourceY);
// A block copy between surfaces of different scales, in logical pixels: each destination
// pixel of the block takes the source pixel under its centre (nearest neighbour).
Area copyAcrossScales(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
                      const PixelSurface& source, int64_t sourceX, int64_t sourceY);
// The copy of source pixel (x - shiftX, y - shiftY) to each destination pixel (x, y) of area (cut
// to both surfaces), written only on the rows where the two differ, from the first differing
// pixel to the last. Returns the box of the pixels that differed (empty if none). For two
// different buffers.
Area copyChanged(const PixelSurface& destination, const Area& area, const PixelSurface& source, int64_t shiftX,
                 int64_t shiftY);

}  // namespace platform::raster
