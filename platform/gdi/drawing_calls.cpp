// The drawing calls at a surface's scale: logical edges to device edges by one rule, strokes
// of one width, and what each call reaches and paints over.
#include "platform/gdi/drawing_calls.h"

#include <algorithm>

namespace platform::gdi {

using raster::Area;
using raster::Paint;

namespace {

// A line's points stand for squares a stroke wide, whose top left corner is the point:
// past its last point a line reaches one logical pixel further at any scale (a stroke
// is never wider than the device pixels of two logical ones).
constexpr int64_t LINE_REACH_PAST_END = 2;

Area areaOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Without a pen a rectangle loses its right column and bottom row.
Area unoutlinedArea(const Area& bounds) { return {bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1}; }

Area drawFill(const PixelSurface& surface, const FillCall& call) {
    return raster::fill(surface, toDevice(surface.scale, call.area), atScale(surface.scale, call.paint));
}

Area drawRectangle(const PixelSurface& surface, const RectangleCall& call) {
    const PixelScale& scale = surface.scale;
    const Paint fill = atScale(scale, call.fill);
    if (!call.outlined) return call.filled ? raster::fill(surface, toDevice(scale, unoutlinedArea(call.bounds)), fill) : Area{};
    // The outline is a stroke wide inside the rectangle's device edges; the paint fills what it encloses.
    const Area box = toDevice(scale, call.bounds);
    const int64_t stroke = scale.strokeWidth();
    Area drawn;
    if (call.filled) drawn = raster::fill(surface, {box.left + stroke, box.top + stroke, box.right - stroke, box.bottom - stroke}, fill);
    if (box.empty()) return drawn;
    Paint outline;
    outline.colour = call.outline;
    const int64_t across = std::min(stroke, box.right - box.left);
    const int64_t down = std::min(stroke, box.bottom - box.top);
    drawn = raster::unite(drawn, raster::fill(surface, {box.left, box.top, box.right, box.top + down}, outline));
    drawn = raster::unite(drawn, raster::fill(surface, {box.left, box.bottom - down, box.right, box.bottom}, outline));
    drawn = raster::unite(drawn, raster::fill(surface, {box.left, box.top, box.left + across, box.bottom}, outline));
    drawn = raster::unite(drawn, raster::fill(surface, {box.right - across, box.top, box.right, box.bottom}, outline));
    return drawn;
}

Area drawLine(const PixelSurface& surface, const LineCall& call) {
    const PixelScale& scale = surface.scale;
    return raster::line(surface, scale.toDevice(call.x0), scale.toDevice(call.y0), scale.toDevice(call.x1),
                        scale.toDevice(call.y1), call.colour, scale.strokeWidth());
}

Area drawText(const PixelSurface& surface, const TextCall& call) {
    TextEngine* engine = textEngine();
    if (engine == nullptr) return {};
    const Area clip = raster::clipToSurface(surface, toDevice(surface.scale, areaOf(call.rect)));
    if (clip.empty()) return {};
    engine->drawText(surface, raster::toRect(clip), call.font, call.text, call.rect, call.format, call.colour,
                     call.opaque, call.background);
    return clip;
}

}  // namespace

Area toDevice(const PixelScale& scale, const Area& area) {
    if (scale.isOne()) return area;
    return {scale.toDevice(area.left), scale.toDevice(area.top), scale.toDevice(area.right), scale.toDevice(area.bottom)};
}

Paint atScale(const PixelScale& scale, Paint paint) {
    if (!scale.isOne() && paint.pattern == Paint::Pattern::DiagonalCross) {
        paint.hatchSpacing = scale.toDevice(raster::HATCH_SPACING);
        paint.hatchWidth = scale.strokeWidth();
    }
    return paint;
}

Area draw(const PixelSurface& surface, const DrawingCall& call) {
    if (!raster::usable(surface)) return {};
    if (const auto* fill = std::get_if<FillCall>(&call)) return drawFill(surface, *fill);
    if (const auto* rectangle = std::get_if<RectangleCall>(&call)) return drawRectangle(surface, *rectangle);
    if (const auto* line = std::get_if<LineCall>(&call)) return drawLine(surface, *line);
    return drawText(surface, std::get<TextCall>(call));
}

Area reach(const DrawingCall& call) {
    if (const auto* fill = std::get_if<FillCall>(&call)) return fill->area;
    if (const auto* rectangle = std::get_if<RectangleCall>(&call)) {
        return rectangle->outlined ? rectangle->bounds : unoutlinedArea(rectangle->bounds);
    }
    if (const auto* line = std::get_if<LineCall>(&call)) {
        return {std::min(line->x0, line->x1), std::min(line->y0, line->y1),
                std::max(line->x0, line->x1) + LINE_REACH_PAST_END, std::max(line->y0, line->y1) + LINE_REACH_PAST_END};
    }
    return areaOf(std::get<TextCall>(call).rect);
}

Area paintedOver(const DrawingCall& call) {
    if (const auto* fill = std::get_if<FillCall>(&call)) return fill->paint.opaque() ? fill->area : Area{};
    if (const auto* rectangle = std::get_if<RectangleCall>(&call)) {
        return rectangle->filled && rectangle->fill.opaque() ? reach(call) : Area{};
    }
    return {};   // lines and text leave what lies between their strokes
}

Area copyBlock(const PixelSurface& destination, int64_t x, int64_t y, int64_t width, int64_t height,
               const PixelSurface& source, int64_t sourceX, int64_t sourceY) {
    if (!(destination.scale == source.scale)) {
        return raster::copyAcrossScales(destination, x, y, width, height, source, sourceX, sourceY);
    }
    const PixelScale& scale = destination.scale;
    const int64_t left = scale.toDevice(x);
    const int64_t top = scale.toDevice(y);
    return raster::copy(destination, left, top, scale.toDevice(x + width) - left, scale.toDevice(y + height) - top,
                        source, scale.toDevice(sourceX), scale.toDevice(sourceY));
}

}  // namespace platform::gdi
