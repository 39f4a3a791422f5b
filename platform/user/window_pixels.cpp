// A top-level window's pixels: in the host's surface when it keeps them, else the window's own (window_pixels.h).
#include "platform/user/window_pixels.h"

#include <algorithm>

#include "platform/user/window_store.h"

namespace platform {

namespace {

// Dialogs and controls have handles in the same store, so the kind is tested as well: the
// functions below treat their handles like unknown windows.
WindowRecord* topLevel(HWND window) {
    WindowRecord* record = findWindow(window);
    return record != nullptr && record->kind == WindowKind::TopLevel ? record : nullptr;
}

// The client size in device pixels.
int deviceWidth(const WindowRecord& record) { return static_cast<int>(record.scale.toDevice(record.clientWidth)); }
int deviceHeight(const WindowRecord& record) { return static_cast<int>(record.scale.toDevice(record.clientHeight)); }

PixelSurface ownPixels(WindowRecord& record) {
    // A client area with no width or no height has no pixels; the empty surface then stands in for
    // a pointer that may be null.
    if (record.pixels.empty()) return {};
    // Rows are packed, so the stride equals the device width. The surface borrows the vector's
    // memory and must not be used after makeWindowPixels or resizeWindowPixels has replaced it.
    return PixelSurface{record.pixels.data(), deviceWidth(record), deviceHeight(record), deviceWidth(record), record.scale};
}

// The host's pixels, at the scale it last told.
PixelSurface atRecordedScale(PixelSurface surface, const WindowRecord& record) {
    // The record's scale replaces whatever the surface came with, so drawing agrees with what
    // windowScale answers.
    surface.scale = record.scale;
    return surface;
}

}  // namespace

void makeWindowPixels(WindowRecord& record) {
    if (!record.hostKeepsPixels) {
        // Every pixel becomes 0 even if the size is unchanged, so the caller has to draw the
        // window again.
        record.pixels.assign(static_cast<size_t>(deviceWidth(record)) * static_cast<size_t>(deviceHeight(record)), 0);
    }
}

std::vector<RECT> resizeWindowPixels(WindowRecord& record, int width, int height) {
    // Taken before the record gets its new size, and in logical pixels, because the returned parts
    // are logical too.
    const int keptWidth = std::min(record.clientWidth, width);
    const int keptHeight = std::min(record.clientHeight, height);
    if (!record.hostKeepsPixels) {
        // The record still has its old client size here, so its device sizes describe the buffer
        // being copied from.
        const int oldStride = deviceWidth(record);
        const int64_t newStride = record.scale.toDevice(width);
        // The smaller extent in each direction keeps the copy inside both buffers. At two device
        // pixels to a logical one, going from 100 x 50 to 80 x 60 copies 100 rows of 160 pixels,
        // read 200 apart and written 160 apart.
        const int64_t keptRow = std::min<int64_t>(oldStride, newStride);
        const int64_t keptRows = std::min<int64_t>(deviceHeight(record), record.scale.toDevice(height));
        std::vector<uint32_t> resized(static_cast<size_t>(newStride) * static_cast<size_t>(record.scale.toDevice(height)), 0);
        for (int64_t y = 0; y < keptRows; ++y) {
            std::copy_n(record.pixels.begin() + static_cast<std::ptrdiff_t>(y * oldStride), keptRow,
                        resized.begin() + static_cast<std::ptrdiff_t>(y * newStride));
        }
        record.pixels.swap(resized);
    }
    record.clientWidth = width;
    record.clientHeight = height;
    std::vector<RECT> exposed;
    // The right part takes the corner, so the two never overlap: 100 x 50 grown to 120 x 70 gives
    // {100, 0, 120, 70} and {0, 50, 100, 70}. Shrinking gives none.
    if (width > keptWidth) exposed.push_back(RECT{keptWidth, 0, width, height});
    if (height > keptHeight) exposed.push_back(RECT{0, keptHeight, keptWidth, height});
    return exposed;
}

PixelSurface windowPixels(HWND window) {
    WindowRecord* record = topLevel(window);
    if (record == nullptr) return {};
    if (!record->hostKeepsPixels) return ownPixels(*record);
    WindowHost* host = windowHost();
    return host != nullptr ? atRecordedScale(host->windowSurface(window), *record) : PixelSurface{};
}

PixelSurface beginWindowUpdate(HWND window, const std::vector<RECT>& areas) {
    WindowRecord* record = topLevel(window);
    if (record == nullptr) return {};
    if (!record->hostKeepsPixels) return ownPixels(*record);
    WindowHost* host = windowHost();
    return host != nullptr ? atRecordedScale(host->beginUpdate(window, areas), *record) : PixelSurface{};
}

PixelScale windowScale(HWND window) {
    const WindowRecord* record = topLevel(window);
    return record != nullptr ? record->scale : PixelScale{};
}

void endWindowUpdate(HWND window) {
    WindowRecord* record = topLevel(window);
    WindowHost* host = windowHost();
    // Only a host's surface was begun through the host; a window with its own pixels has nothing
    // to end.
    if (record != nullptr && record->hostKeepsPixels && host != nullptr) host->endUpdate(window);
}

void presentWindow(HWND window, const RECT& area, const std::vector<RECT>& changed) {
    const bool nothing = area.right <= area.left || area.bottom <= area.top;
    if (nothing || topLevel(window) == nullptr) return;
    if (WindowHost* host = windowHost()) host->present(window, area, changed);
}

}  // namespace platform
