// Inside the platform layer: the drawing calls a bitmap's pixels follow from, to draw them again at another scale.
#pragma once

#include <vector>

#include "platform/gdi/drawing_calls.h"

namespace platform::gdi {

// The calls drawn on a bitmap since it was made, less those later calls painted over whole.
// Drawn again in order on a new, black bitmap of any scale, they give the pixels the bitmap
// would have had, had it been made at that scale. A block copy into the bitmap cannot be
// drawn again: the record then gives up, as it does past MAX_CALLS calls.
class DrawingRecord {
public:
    static constexpr size_t MAX_CALLS = 4096;

    // bounds: the bitmap's logical size; what lies outside is never drawn at any scale.
    void add(DrawingCall call, const raster::Area& bounds);
    void giveUp();
    bool complete() const { return keeping; }
    size_t size() const { return calls.size(); }
    void drawAgain(const PixelSurface& surface) const;

private:
    struct Kept {
        raster::Area reach;   // inside the bounds
        DrawingCall call;
    };
    std::vector<Kept> calls;
    bool keeping = true;
};

}  // namespace platform::gdi
