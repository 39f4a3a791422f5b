// The page's window host: the main window is the page itself, its client area a canvas, its
// menu bar and boxes HTML (site/page.js).
#pragma once

#include <vector>

#include "platform/host.h"

namespace platform::web {

class WebWindowHost : public WindowHost {
public:
    bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) override;
    PixelScale windowScale(HWND window) const override;
    void destroyWindow(HWND window) override;
    void showWindow(HWND window, int showCommand) override;
    void setIcon(HWND window, const unsigned char* png, size_t size) override;
    void processEvents() override;
    void present(HWND window, const RECT& area, const std::vector<RECT>& changed) override;
    void menuChanged(HWND window, HMENU menu) override;
    void setCursor(CursorShape shape) override;
    int messageBox(HWND owner, const char* text, const char* caption, UINT type) override;
    bool runDialog(HWND dialog, HWND owner, const DialogTemplate& dialogTemplate) override;
    void redrawControl(HWND control) override;
    void accessibleChanged(HWND window, AccessibleChange change, LONG child) override;

private:
    void followPageSize(bool putAnyway);
    void sizeCanvas();
    void deliverInput();
    void put(const PixelSurface& pixels, const RECT& area);

    HWND pageWindow = nullptr;   // the one window the page shows: the first top-level window made
    HMENU menuBar = nullptr;
    int clientWidth = 0;         // the client size the window has, in logical (CSS) pixels
    int clientHeight = 0;
    PixelScale scale;            // device pixels to a logical pixel: the page's device pixel ratio
    bool waitCursor = false;
    std::vector<uint32_t> rgba;   // pixels on their way to the canvas, RGBA bytes
};

}  // namespace platform::web
