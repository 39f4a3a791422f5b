// The record of a bitmap's drawing calls: kept short by dropping what later calls painted over whole.
#include "platform/gdi/drawing_record.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {

void DrawingRecord::add(DrawingCall call, const raster::Area& bounds) {
    if (!keeping) return;
    const raster::Area reached = raster::intersect(reach(call), bounds);
    if (reached.empty()) return;   // changes nothing at any scale
    const raster::Area over = paintedOver(call);
    if (!over.empty()) {
        std::erase_if(calls, [&](const Kept& kept) { return raster::contains(over, kept.reach); });
    }
    if (calls.size() >= MAX_CALLS) {
        giveUp();
        return;
    }
    calls.push_back({reached, std::move(call)});
}

void DrawingRecord::giveUp() {
    keeping = false;
    std::vector<Kept>().swap(calls);
}

void DrawingRecord::drawAgain(const PixelSurface& surface) const {
    for (const Kept& kept : calls) draw(surface, kept.call);
}

}  // namespace platform::gdi
