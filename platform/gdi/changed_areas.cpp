// The list of drawn rectangles of a bitmap: adding, taking out a copied area, and cutting to an area.
#include "platform/gdi/changed_areas.h"

#include <algorithm>

namespace platform::gdi {
using raster::Area;
using raster::contains;

void ChangedAreas::add(const Area& area) {
    if (area.empty()) return;
    for (const Area& existing : areas) {
        if (contains(existing, area)) return;
    }
    areas.erase(std::remove_if(areas.begin(), areas.end(), [&](const Area& existing) { return contains(area, existing); }),
                areas.end());
    areas.push_back(area);
    keepShort();
}

void ChangedAreas::subtract(const Area& area) {
    if (area.empty()) return;
    std::vector<Area> remaining;
    for (const Area& existing : areas) {
        const Area overlap = raster::intersect(existing, area);
        if (overlap.empty()) {
            remaining.push_back(existing);
            continue;
        }
        // The bands above and below the overlap, then the pieces left and right of it.
        const Area pieces[] = {{existing.left, existing.top, existing.right, overlap.top},
                               {existing.left, overlap.bottom, existing.right, existing.bottom},
                               {existing.left, overlap.top, overlap.left, overlap.bottom},
                               {overlap.right, overlap.top, existing.right, overlap.bottom}};
        for (const Area& piece : pieces) {
            if (!piece.empty()) remaining.push_back(piece);
        }
    }
    areas.swap(remaining);
    keepShort();
}

std::vector<Area> ChangedAreas::within(const Area& area) const {
    std::vector<Area> parts;
    for (const Area& existing : areas) {
        const Area part = raster::intersect(existing, area);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

void ChangedAreas::keepShort() {
    if (areas.size() <= MAX_AREAS) return;
    Area box;
    for (const Area& existing : areas) box = raster::unite(box, existing);
    areas.assign(1, box);
}

}  // namespace platform::gdi
