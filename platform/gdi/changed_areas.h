// A short list of rectangles that cover what was drawn into a bitmap since a window took a copy of it.
#pragma once

#include <vector>

#include "platform/gdi/raster.h"

namespace platform::gdi {

// Always covers at least every area added and not since taken out; may cover more: past
// MAX_AREAS rectangles the list becomes their bounding box.
class ChangedAreas {
public:
    static constexpr size_t MAX_AREAS = 16;

    void add(const raster::Area& area);
    // Takes area out: what remains of each rectangle outside it (up to four pieces each).
    void subtract(const raster::Area& area);
    void clear() { areas.clear(); }
    // The parts of the rectangles inside area (they may overlap one another).
    std::vector<raster::Area> within(const raster::Area& area) const;

private:
    void keepShort();

    std::vector<raster::Area> areas;
};

}  // namespace platform::gdi
