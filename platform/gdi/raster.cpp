// Raster operations on our 32-bit pixel buffers, each clipped to its surface.
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::raster {
namespace {

// The stride counts pixels, not bytes. Nothing is checked here, so callers pass a y already
// clipped to the surface.
uint32_t* row(const PixelSurface& surface, int64_t y) {
    return surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.stride);
}

// The diagonal cross hatch on an 8-pixel grid aligned to the surface origin: one line
// falling and one rising through every eighth pixel.
bool onHatchLine(int64_t x, int64_t y) {
    // The mask works as a remainder only because the spacing is a power of two, and it also holds
    // for negative differences: at (1, 9), x - y is -8 and -8 & 7 is 0, so the pixel is on a
    // falling line.
    return ((x - y) & (HATCH_SPACING - 1)) == 0 || ((x + y) & (HATCH_SPACING - 1)) == 0;
}

// The % operator keeps the sign of the dividend, so -3 % 12 is -3; adding the divisor gives 9,
// which keeps the pattern unbroken where x - y goes below zero. The divisor must be positive.
int64_t positiveRemainder(int64_t value, int64_t divisor) {
    const int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// The same on a grid of another spacing, with lines of a width (a scaled surface's hatch).
bool onHatchLine(int64_t x, int64_t y, int64_t spacing, int64_t width) {
    // With spacing 12 and width 2, differences of 12 and 13 leave 0 and 1 and are on a line, while
    // -1 leaves 11 and is a gap. The spacing need not be a power of two here.
    return positiveRemainder(x - y, spacing) < width || positiveRemainder(x + y, spacing) < width;
}

// At this spacing and width both tests pick the same pixels, and the masked one needs no division
// per pixel.
bool isPlainHatch(const Paint& paint) { return paint.hatchSpacing == HATCH_SPACING && paint.hatchWidth == 1; }

}  // namespace

// Areas that do not meet come back with crossed edges rather than zeros, so test the result with
// empty() before using its edges.
Area intersect(const Area& a, const Area& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Empty areas are passed over because their edges would still stretch the box: a default Area
// joined to {10, 10, 20, 20} would otherwise give {0, 0, 20, 20}.
Area unite(const Area& a, const Area& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool contains(const Area& outer, const Area& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// A stride below the width would let the end of one row run into the start of the next.
bool usable(const PixelSurface& surface) {
    return surface.pixels != nullptr && surface.width > 0 && surface.height > 0 && surface.stride >= surface.width;
}

// Every empty result becomes the all-zero Area, crossed edges included. An unusable surface also
// ends here, so callers that clip first need no check of their own for the destination.
Area clipToSurface(const PixelSurface& surface, const Area& area) {
    if (!usable(surface)) return {};
    Area clipped = intersect(area, {0, 0, surface.width, surface.height});
    return clipped.empty() ? Area{} : clipped;
}

RECT toRect(const Area& area) {
    return {static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right),
            static_cast<LONG>(area.bottom)};
}

// The result is the whole clipped rectangle, even for a hatch that leaves its gaps as they were.
Area fill(const PixelSurface& surface, const Area& area, const Paint& paint) {
    const Area target = clipToSurface(surface, area);
    if (target.empty()) return {};
    for (int64_t y = target.top; y < target.bottom; ++y) {
        uint32_t* pixels = row(surface, y);
        if (paint.pattern == Paint::Pattern::Solid) {
            std::fill(pixels + target.left, pixels + target.right, paint.colour);
            continue;
        }
        const bool plain = isPlainHatch(paint);
        // The hatch is tested on surface coordinates, not on offsets into the area, so fills side
        // by side join without a break in the lines.
        for (int64_t x = target.left; x < target.right; ++x) {
            if (plain ? onHatchLine(x, y) : onHatchLine(x, y, paint.hatchSpacing, paint.hatchWidth)) {
                pixels[x] = paint.colour;
            } else if (paint.paintGaps) {
                pixels[x] = paint.gapColour;
            }
        }
    }
    return target;
}

Area line(const PixelSurface& surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t colour,
          int64_t width) {
    if (!usable(surface) || width < 1) return {};
    // Step along the major axis; the minor coordinate of step k is the nearest pixel to the
    // ideal line, computed directly so that only the steps inside the surface are visited.
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    // On an exact diagonal x is the major axis. Stepping along the longer side gives one point per
    // column or row, so the line has no holes.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    // Start and end are the same point here, and the end point is excluded, so nothing is drawn.
    if (steps == 0) return {};
    const int64_t majorStart = xMajor ? x0 : y0;
    const int64_t minorStart = xMajor ? y0 : x0;
    const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorExtent = xMajor ? surface.width : surface.height;
    const int64_t minorExtent = xMajor ? surface.height : surface.width;

    // Steps k in [first, last) whose major coordinate (and the square it stands for) lies
    // inside the surface.
    const int64_t reachBack = width - 1;
    int64_t first = 0;
    int64_t last = steps;
    if (majorSign > 0) {
        // A square reaches width - 1 pixels past its corner, so a corner left of or above the
        // surface can still show. Starting at -5 with width 3, the first step is 3: the corner is
        // at -2 and its square just covers pixel 0.
        first = std::max<int64_t>(first, -majorStart - reachBack);
        last = std::min<int64_t>(last, majorExtent - majorStart);
    } else {
        // Going backwards the major coordinate is majorStart - k, so the bounds swap roles: from
        // 105 on an extent of 100 the first step is 6, which lands on 99.
        first = std::max<int64_t>(first, majorStart - (majorExtent - 1));
        last = std::min<int64_t>(last, majorStart + reachBack + 1);
    }

    // The edges start inside out, so the first point drawn sets all four, and the area still
    // counts as empty if none is.
    Area changed{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    Paint square;
    square.colour = colour;
    for (int64_t k = first; k < last; ++k) {
        // Rounded k * minorDelta / steps, halves away from the start point.
        const __int128 numerator = static_cast<__int128>(2) * k * (minorDelta < 0 ? -minorDelta : minorDelta) + steps;
        // For dx 4 and dy 2, steps 0 to 3 give offsets 0, 1, 1 and 2. The sign is left out of the
        // division and put back afterwards, so a line and its mirror image round alike. The
        // product of two 64-bit lengths needs the 128-bit type.
        const int64_t offset = static_cast<int64_t>(numerator / (2 * static_cast<__int128>(steps)));
        const int64_t minor = minorStart + (minorDelta < 0 ? -offset : offset);
        // The step range bounds only the major axis, so the minor one is tested at each step. At
        // width 1 this makes the direct write below stay inside the surface.
        if (minor + reachBack < 0 || minor >= minorExtent) continue;
        const int64_t major = majorStart + majorSign * k;
        const int64_t x = xMajor ? major : minor;
        const int64_t y = xMajor ? minor : major;
        if (width == 1) {
            row(surface, y)[x] = colour;
            changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
        } else {
            // The fill clips each square, so one that is partly outside adds only its visible part
            // to the box.
            changed = unite(changed.empty() ? Area{} : changed, fill(surface, {x, y, x + width, y + width}, square));
        }
    }
    return changed.empty() ? Area{} : changed;
}

Area copyTarget(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
                const PixelSurface& source, int64_t sourceX, int64_t sourceY) {
    if (!usable(destination) || !usable(source) || width <= 0 || height <= 0) return {};
    // The destination area, cut to what the source holds (shifted into destination
    // coordinates) and to the destination itself: nothing is read outside the source.
    const int64_t shiftX = x - sourceX;
    const int64_t shiftY = y - sourceY;
    Area target{x, y, x + width, y + height};
    // Copying 5 pixels to x 10 from source x -2 gives a shift of 12, so the source starts at
    // destination column 12 and only columns 12 to 14 are written.
    target = intersect(target, {shiftX, shiftY, shiftX + source.width, shiftY + source.height});
    return clipToSurface(destination, target);
}

Area copy(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
          const PixelSurface& source, int64_t sourceX, int64_t sourceY) {
    const Area target = copyTarget(destination, x, y, width, height, source, sourceX, sourceY);
    if (target.empty()) return {};
    const int64_t shiftX = x - sourceX;
    const int64_t shiftY = y - sourceY;
    const size_t count = static_cast<size_t>(target.right - target.left);
    // Sharing is recognised by equal start pointers. When rows move down by one, row 5 reads row
    // 4, so the bottom row must go first; overlap within a row is left to memmove.
    const bool sameBuffer = destination.pixels == source.pixels;
    // Within one buffer, copy the rows in the order that never overwrites a row still to be read.
    const bool upward = sameBuffer && shiftY > 0;
    for (int64_t i = 0; i < target.bottom - target.top; ++i) {
        const int64_t dy = upward ? target.bottom - 1 - i : target.top + i;
        const uint32_t* from = row(source, dy - shiftY) + (target.left - shiftX);
        std::memmove(row(destination, dy) + target.left, from, count * sizeof(uint32_t));
    }
    return target;
}

Area copyChanged(const PixelSurface& destination, const Area& area, const PixelSurface& source, int64_t shiftX,
                 int64_t shiftY) {
    // The clip below checks only the destination, so the source needs its own test.
    if (!usable(source)) return {};
    Area target = intersect(area, {shiftX, shiftY, shiftX + source.width, shiftY + source.height});
    target = clipToSurface(destination, target);
    if (target.empty()) return {};
    const int64_t count = target.right - target.left;
    Area changed{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (int64_t y = target.top; y < target.bottom; ++y) {
        uint32_t* to = row(destination, y) + target.left;
        const uint32_t* from = row(source, y - shiftY) + (target.left - shiftX);
        if (std::memcmp(to, from, static_cast<size_t>(count) * sizeof(uint32_t)) == 0) continue;
        // The rows are known to differ, so both scans stop at a differing pixel without a bounds
        // check. Equal pixels between the two ends are written again with the same value.
        int64_t first = 0;
        while (to[first] == from[first]) ++first;
        int64_t last = count - 1;
        while (to[last] == from[last]) --last;
        std::memcpy(to + first, from + first, static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
        changed = {std::min(changed.left, target.left + first), std::min(changed.top, y),
                   std::max(changed.right, target.left + last + 1), y + 1};
    }
    return changed.empty() ? Area{} : changed;
}

namespace {

// For each destination pixel from first to last (device), the source pixel under its centre:
// the centre (2X + 1) / 2 in destination pixels is (2X + 1) d / 2n logical, moved by the
// block's shift and scaled into the source; -1 where that lies outside the source.
std::vector<int64_t> sourcePixels(int64_t first, int64_t last, const PixelScale& to, const PixelScale& from,
                                  int64_t shift, int64_t sourceExtent) {
    std::vector<int64_t> found;
    found.reserve(static_cast<size_t>(last - first));
    const __int128 divisor = static_cast<__int128>(2) * to.numerator * from.denominator;
    for (int64_t device = first; device < last; ++device) {
        const __int128 numerator =
            (static_cast<__int128>(2 * device + 1) * to.denominator - static_cast<__int128>(2) * to.numerator * shift) *
            from.numerator;
        // Division truncates towards zero, which would turn -1 / 4 into 0 and take a point just
        // outside for the first source pixel; this rounds down to -1 instead. With a destination
        // at scale 2 and a source at 1, unshifted, device pixel 3 gives 7 / 4, so source pixel 1.
        const __int128 floored = numerator >= 0 ? numerator / divisor : -((-numerator + divisor - 1) / divisor);
        // Pixels without a source keep an entry, so that the index stays the distance from first.
        found.push_back(floored >= 0 && floored < sourceExtent ? static_cast<int64_t>(floored) : -1);
    }
    return found;
}

}  // namespace

Area copyAcrossScales(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
                      const PixelSurface& source, int64_t sourceX, int64_t sourceY) {
    if (!usable(destination) || !usable(source) || width <= 0 || height <= 0) return {};
    const PixelScale& to = destination.scale;
    // Both edges are scaled, rather than one edge and the width, so blocks that touch in logical
    // pixels share the same device edge, with no gap or overlap from rounding.
    const Area target = clipToSurface(
        destination, {to.toDevice(x), to.toDevice(y), to.toDevice(x + width), to.toDevice(y + height)});
    if (target.empty()) return {};
    // Columns and rows map independently, so the wide divisions are done once per column and once
    // per row, not for each pixel.
    const std::vector<int64_t> columns =
        sourcePixels(target.left, target.right, to, source.scale, x - sourceX, source.width);
    const std::vector<int64_t> rows = sourcePixels(target.top, target.bottom, to, source.scale, y - sourceY, source.height);
    Area changed{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (int64_t dy = target.top; dy < target.bottom; ++dy) {
        const int64_t sy = rows[static_cast<size_t>(dy - target.top)];
        if (sy < 0) continue;
        uint32_t* written = row(destination, dy);
        const uint32_t* read = row(source, sy);
        for (int64_t dx = target.left; dx < target.right; ++dx) {
            const int64_t sx = columns[static_cast<size_t>(dx - target.left)];
            if (sx < 0) continue;
            written[dx] = read[sx];
            // The box grows only with pixels that had a source, so it can be smaller than the
            // target; a pixel written with the value it already had still counts.
            changed = {std::min(changed.left, dx), std::min(changed.top, dy), std::max(changed.right, dx + 1),
                       std::max(changed.bottom, dy + 1)};
        }
    }
    return changed.empty() ? Area{} : changed;
}

}  // namespace platform::raster
