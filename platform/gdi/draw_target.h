// Inside the platform layer: the pixels one drawing call draws on, and the notice of what it changed.
#pragma once

#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {

// A memory DC draws on its bitmap and notes the change for the copies to windows (and the
// call, in the record of a bitmap that follows a window's scale); a window DC draws inside a
// window update begun over the whole client area, which the target ends when it goes,
// presenting what was drawn. Block copies from a bitmap to a window go through
// window_copy.h instead, which compares before it writes.
class DrawTarget {
public:
    explicit DrawTarget(HDC dc);
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    // Null when the DC is unknown or has no pixels to draw on.
    DeviceContext* context() const { return usable ? dc : nullptr; }
    const PixelSurface& surface() const { return pixels; }
    void draw(DrawingCall call);
    // A block copy wrote area (device pixels): the bitmap's pixels no longer follow from its
    // drawing calls alone.
    void copied(const raster::Area& area);

private:
    void changed(const raster::Area& area);

    DeviceContext* dc = nullptr;
    PixelSurface pixels;
    bool updating = false;   // a window update is open
    bool usable = false;
    raster::Area drawn;      // the box of everything changed
};

}  // namespace platform::gdi
