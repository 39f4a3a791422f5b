// Inside the platform layer: the drawing calls a bitmap's pixels follow from, to draw them again at another scale.
#pragma once

#include <vector>

#include "platform/gdi/drawing_calls.h"

namespace platform::gdi {

// The calls drawn on a bitmap since it was made, less those later calls painted over whole.
// Drawn again in order on a new, black bitmap of any scale, they give the pixels the bitmap
// would have had, had it been made at that scale. A block copy into the bitmap cannot be
// drawn again: the record then gives up, as it does when more than MAX_CALLS calls remain.
//
// A call is added at the cost of keeping it; what was painted over is dropped only when the
// record has doubled since the last time (from FIRST_DROP calls on), so that drawing on the
// bitmap costs next to nothing more.
class DrawingRecord {
public:
    static constexpr size_t MAX_CALLS = 4096;
    static constexpr size_t FIRST_DROP = 256;

    // bounds: the bitmap's logical size; what lies outside is never drawn at any scale.
    void add(DrawingCall call, const raster::Area& bounds);
    void giveUp();
    bool complete() const { return keeping; }
    size_t size() const { return calls.size(); }
    void drawAgain(const PixelSurface& surface) const;

private:
    struct Kept {
        raster::Area reach;         // inside the bounds
        raster::Area paintedOver;   // likewise
        DrawingCall call;
    };
    void dropPaintedOver(const raster::Area& bounds);

    std::vector<Kept> calls;
    size_t dropAt = FIRST_DROP;
    bool keeping = true;
};

}  // namespace platform::gdi
