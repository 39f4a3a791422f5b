// Raster operations on our 32-bit pixel buffers, each clipped to its surface.
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::raster {
namespace {

uint32_t* row(const PixelSurface& surface, int64_t y) {
    return surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.stride);
}

// The diagonal cross hatch on an 8-pixel grid aligned to the surface origin: one line
// falling and one rising through every eighth pixel.
bool onHatchLine(int64_t x, int64_t y) { return ((x - y) & 7) == 0 || ((x + y) & 7) == 0; }

}  // namespace

Area intersect(const Area& a, const Area& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Area unite(const Area& a, const Area& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool contains(const Area& outer, const Area& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool usable(const PixelSurface& surface) {
    return surface.pixels != nullptr && surface.width > 0 && surface.height > 0 && surface.stride >= surface.width;
}

Area clipToSurface(const PixelSurface& surface, const Area& area) {
    if (!usable(surface)) return {};
    Area clipped = intersect(area, {0, 0, surface.width, surface.height});
    return clipped.empty() ? Area{} : clipped;
}

RECT toRect(const Area& area) {
    return {static_cast<LONG>(area.left), static_cast<LONG>(area.top), static_cast<LONG>(area.right),
            static_cast<LONG>(area.bottom)};
}

Area fill(const PixelSurface& surface, const Area& area, const Paint& paint) {
    const Area target = clipToSurface(surface, area);
    if (target.empty()) return {};
    for (int64_t y = target.top; y < target.bottom; ++y) {
        uint32_t* pixels = row(surface, y);
        if (paint.pattern == Paint::Pattern::Solid) {
            std::fill(pixels + target.left, pixels + target.right, paint.colour);
            continue;
        }
        for (int64_t x = target.left; x < target.right; ++x) {
            if (onHatchLine(x, y)) {
                pixels[x] = paint.colour;
            } else if (paint.paintGaps) {
                pixels[x] = paint.gapColour;
            }
        }
    }
    return target;
}

Area line(const PixelSurface& surface, int x0, int y0, int x1, int y1, uint32_t colour) {
    if (!usable(surface)) return {};
    // Step along the major axis; the minor coordinate of step k is the nearest pixel to the
    // ideal line, computed directly so that only the steps inside the surface are visited.
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(y1) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0) return {};
    const int64_t majorStart = xMajor ? x0 : y0;
    const int64_t minorStart = xMajor ? y0 : x0;
    const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t majorExtent = xMajor ? surface.width : surface.height;
    const int64_t minorExtent = xMajor ? surface.height : surface.width;

    // Steps k in [first, last) whose major coordinate lies inside the surface.
    int64_t first = 0;
    int64_t last = steps;
    if (majorSign > 0) {
        first = std::max<int64_t>(first, -majorStart);
        last = std::min<int64_t>(last, majorExtent - majorStart);
    } else {
        first = std::max<int64_t>(first, majorStart - (majorExtent - 1));
        last = std::min<int64_t>(last, majorStart + 1);
    }

    Area changed{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (int64_t k = first; k < last; ++k) {
        // Rounded k * minorDelta / steps, halves away from the start point.
        const __int128 numerator = static_cast<__int128>(2) * k * (minorDelta < 0 ? -minorDelta : minorDelta) + steps;
        const int64_t offset = static_cast<int64_t>(numerator / (2 * static_cast<__int128>(steps)));
        const int64_t minor = minorStart + (minorDelta < 0 ? -offset : offset);
        if (minor < 0 || minor >= minorExtent) continue;
        const int64_t major = majorStart + majorSign * k;
        const int64_t x = xMajor ? major : minor;
        const int64_t y = xMajor ? minor : major;
        row(surface, y)[x] = colour;
        changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                   std::max(changed.bottom, y + 1)};
    }
    return changed.empty() ? Area{} : changed;
}

Area copyTarget(const PixelSurface& destination, int x, int y, int width, int height, const PixelSurface& source,
                int sourceX, int sourceY) {
    if (!usable(destination) || !usable(source) || width <= 0 || height <= 0) return {};
    // The destination area, cut to what the source holds (shifted into destination
    // coordinates) and to the destination itself: nothing is read outside the source.
    const int64_t shiftX = static_cast<int64_t>(x) - sourceX;
    const int64_t shiftY = static_cast<int64_t>(y) - sourceY;
    Area target{x, y, static_cast<int64_t>(x) + width, static_cast<int64_t>(y) + height};
    target = intersect(target, {shiftX, shiftY, shiftX + source.width, shiftY + source.height});
    return clipToSurface(destination, target);
}

Area copy(const PixelSurface& destination, int x, int y, int width, int height, const PixelSurface& source,
          int sourceX, int sourceY) {
    const Area target = copyTarget(destination, x, y, width, height, source, sourceX, sourceY);
    if (target.empty()) return {};
    const int64_t shiftX = static_cast<int64_t>(x) - sourceX;
    const int64_t shiftY = static_cast<int64_t>(y) - sourceY;
    const size_t count = static_cast<size_t>(target.right - target.left);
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

}  // namespace platform::raster
