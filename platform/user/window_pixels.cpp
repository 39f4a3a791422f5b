// A top-level window's pixels: in the host's surface when it keeps them, else the window's own (window_pixels.h).
#include "platform/user/window_pixels.h"

#include <algorithm>

#include "platform/user/window_store.h"

namespace platform {

namespace {

WindowRecord* topLevel(HWND window) {
    WindowRecord* record = findWindow(window);
    return record != nullptr && record->kind == WindowKind::TopLevel ? record : nullptr;
}

PixelSurface ownPixels(WindowRecord& record) {
    if (record.pixels.empty()) return {};
    return PixelSurface{record.pixels.data(), record.clientWidth, record.clientHeight, record.clientWidth};
}

}  // namespace

void makeWindowPixels(WindowRecord& record) {
    if (!record.hostKeepsPixels) {
        record.pixels.assign(static_cast<size_t>(record.clientWidth) * static_cast<size_t>(record.clientHeight), 0);
    }
}

std::vector<RECT> resizeWindowPixels(WindowRecord& record, int width, int height) {
    const int oldWidth = record.clientWidth;
    const int keptWidth = std::min(oldWidth, width);
    const int keptHeight = std::min(record.clientHeight, height);
    if (!record.hostKeepsPixels) {
        std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < keptHeight; ++y) {
            std::copy_n(record.pixels.begin() + static_cast<std::ptrdiff_t>(y) * oldWidth, keptWidth,
                        resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        record.pixels.swap(resized);
    }
    record.clientWidth = width;
    record.clientHeight = height;
    std::vector<RECT> exposed;
    if (width > keptWidth) exposed.push_back(RECT{keptWidth, 0, width, height});
    if (height > keptHeight) exposed.push_back(RECT{0, keptHeight, keptWidth, height});
    return exposed;
}

PixelSurface windowPixels(HWND window) {
    WindowRecord* record = topLevel(window);
    if (record == nullptr) return {};
    if (!record->hostKeepsPixels) return ownPixels(*record);
    WindowHost* host = windowHost();
    return host != nullptr ? host->windowSurface(window) : PixelSurface{};
}

PixelSurface beginWindowUpdate(HWND window, const std::vector<RECT>& areas) {
    WindowRecord* record = topLevel(window);
    if (record == nullptr) return {};
    if (!record->hostKeepsPixels) return ownPixels(*record);
    WindowHost* host = windowHost();
    return host != nullptr ? host->beginUpdate(window, areas) : PixelSurface{};
}

void endWindowUpdate(HWND window) {
    WindowRecord* record = topLevel(window);
    WindowHost* host = windowHost();
    if (record != nullptr && record->hostKeepsPixels && host != nullptr) host->endUpdate(window);
}

void presentWindow(HWND window, const RECT& area, const std::vector<RECT>& changed) {
    const bool nothing = area.right <= area.left || area.bottom <= area.top;
    if (nothing || topLevel(window) == nullptr) return;
    if (WindowHost* host = windowHost()) host->present(window, area, changed);
}

}  // namespace platform
