// The record of a bitmap's drawing calls: kept short by dropping, now and then, what later calls painted over whole.
#include "platform/gdi/drawing_record.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

namespace {

// Areas painted over, looked up by a grid of cells over the bitmap: an area that contains
// another contains its top left corner, so only the areas that meet that corner's cell are
// tried. Areas lie inside the bounds the grid was made for.
class PaintedOverAreas {
public:
    explicit PaintedOverAreas(const raster::Area& bounds)
        : columns(cellCount(bounds.right)), rows(cellCount(bounds.bottom)), first(static_cast<size_t>(columns * rows), NONE) {}

    bool containsAny(const raster::Area& area) const {
        for (int32_t node = first[cellOf(area.left, area.top)]; node != NONE; node = nodes[static_cast<size_t>(node)].next) {
            if (raster::contains(areas[nodes[static_cast<size_t>(node)].area], area)) return true;
        }
        return false;
    }
    void add(const raster::Area& area) {
        const auto index = static_cast<uint32_t>(areas.size());
        areas.push_back(area);
        for (int64_t row = area.top / CELL; row <= (area.bottom - 1) / CELL; ++row) {
            for (int64_t column = area.left / CELL; column <= (area.right - 1) / CELL; ++column) {
                int32_t& head = first[static_cast<size_t>(row * columns + column)];
                nodes.push_back({index, head});
                head = static_cast<int32_t>(nodes.size() - 1);
            }
        }
    }

private:
    static constexpr int64_t CELL = 64;   // logical pixels: a card spans one or two
    static constexpr int32_t NONE = -1;
    struct Node {
        uint32_t area;
        int32_t next;
    };
    static int64_t cellCount(int64_t extent) { return extent <= 0 ? 1 : (extent + CELL - 1) / CELL; }
    size_t cellOf(int64_t x, int64_t y) const { return static_cast<size_t>((y / CELL) * columns + x / CELL); }

    int64_t columns;
    int64_t rows;
    std::vector<int32_t> first;   // per cell, its last node
    std::vector<Node> nodes;
    std::vector<raster::Area> areas;
};

}  // namespace

void DrawingRecord::add(DrawingCall call, const raster::Area& bounds) {
    if (!keeping) return;
    const raster::Area reached = raster::intersect(reach(call), bounds);
    if (reached.empty()) return;   // changes nothing at any scale
    calls.push_back({reached, raster::intersect(paintedOver(call), bounds), std::move(call)});
    if (calls.size() < dropAt) return;
    dropPaintedOver(bounds);
    if (calls.size() > MAX_CALLS) {
        giveUp();
        return;
    }
    dropAt = std::max(FIRST_DROP, 2 * calls.size());
}

// From the last call back: a call is dropped when one after it painted over all it reached.
void DrawingRecord::dropPaintedOver(const raster::Area& bounds) {
    PaintedOverAreas covered(bounds);
    std::vector<Kept> kept;
    kept.reserve(calls.size());
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (covered.containsAny(call->reach)) continue;
        if (!call->paintedOver.empty() && !covered.containsAny(call->paintedOver)) covered.add(call->paintedOver);
        kept.push_back(std::move(*call));
    }
    std::reverse(kept.begin(), kept.end());
    calls.swap(kept);
}

void DrawingRecord::giveUp() {
    keeping = false;
    std::vector<Kept>().swap(calls);
}

void DrawingRecord::drawAgain(const PixelSurface& surface) const {
    for (const Kept& kept : calls) draw(surface, kept.call);
}

}  // namespace platform::gdi
