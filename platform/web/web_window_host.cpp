// The window on the page: the canvas takes the pixels that changed, the menu bar follows the
// menu model, the page's input becomes our messages, and the client follows the page's size.
#include "platform/web/web_window_host.h"

#include <algorithm>

#include "platform/user/menu_model.h"
#include "platform/web/web_box.h"
#include "platform/web/web_canvas_pixels.h"
#include "platform/web/web_input.h"
#include "platform/web/web_menu_bar.h"
#include "platform/web/web_page.h"

namespace platform::web {

bool WebWindowHost::createWindow(HWND window, const char* title, int width, int height, HMENU menu) {
    if (window == nullptr || width < 0 || height < 0) return false;
    if (pageWindow != nullptr) return true;   // the page shows one window; others live in memory only
    pageWindow = window;
    menuBar = menu;
    clientWidth = width;
    clientHeight = height;
    scale = pixelScaleOf(zarnelo_page_device_pixel_ratio());
    zarnelo_page_create_window(title != nullptr ? title : "");
    if (menuBar != nullptr) zarnelo_page_set_menu(describeMenu(menuBar).c_str());
    return true;
}

PixelScale WebWindowHost::windowScale(HWND window) const { return window == pageWindow ? scale : PixelScale{}; }

void WebWindowHost::destroyWindow(HWND window) {
    if (window != pageWindow) return;
    pageWindow = nullptr;
    menuBar = nullptr;
    zarnelo_page_destroy_window();
}

// Shown, the window takes the size the page gives it at once, before its first paint, and
// the canvas all its pixels.
void WebWindowHost::showWindow(HWND window, int showCommand) {
    if (window != pageWindow) return;
    zarnelo_page_show_window(showCommand != SW_HIDE ? 1 : 0);
    if (showCommand != SW_HIDE) followPageSize(true);
}

// The window's icon is the site's own, in every size the page and its manifest name.
void WebWindowHost::setIcon(HWND, const unsigned char*, size_t) {}

void WebWindowHost::processEvents() {
    if (pageWindow == nullptr) return;
    followPageSize(false);
    deliverInput();
    // An open menu is modal, as the program expects: the window thread waits in it until it
    // closes, and the command it chose is in the queue by then.
    while (pageWindow != nullptr && zarnelo_page_menu_open()) {
        zarnelo_page_wait_for_event();
        deliverInput();
    }
}

// The client area is what the page leaves below the menu bar, in the page's CSS pixels, the
// game's logical ones; the window's pixels are device pixels at the page's device pixel ratio
// (a zoom, another screen). A new size is told as WM_SIZE, a new ratio as the window's scale;
// then the canvas takes the window's pixels whole.
void WebWindowHost::followPageSize(bool putAnyway) {
    int size[2] = {clientWidth, clientHeight};
    zarnelo_page_client_size(size);
    const PixelScale pageScale = pixelScaleOf(zarnelo_page_device_pixel_ratio());
    if (size[0] == clientWidth && size[1] == clientHeight && pageScale == scale && !putAnyway) return;
    HWND window = pageWindow;
    if (pageScale != scale) {
        scale = pageScale;
        setWindowScale(window, scale);
    }
    if (window == pageWindow && (size[0] != clientWidth || size[1] != clientHeight)) {
        clientWidth = size[0];
        clientHeight = size[1];
        setClientSize(window, clientWidth, clientHeight);
    }
    if (window != pageWindow) return;
    sizeCanvas();
    const PixelSurface pixels = windowPixels(window);
    put(pixels, RECT{0, 0, pixels.width, pixels.height});
}

void WebWindowHost::sizeCanvas() {
    const PixelSurface pixels = windowPixels(pageWindow);
    zarnelo_page_size_canvas(pixels.width, pixels.height, clientWidth, clientHeight);
}

void WebWindowHost::deliverInput() {
    PageEvent event;
    while (pageWindow != nullptr && takePageEvent(&event)) postToWindow(pageWindow, event);
}

void WebWindowHost::present(HWND window, const RECT&, const std::vector<RECT>& changed) {
    if (window != pageWindow) return;
    const PixelSurface pixels = windowPixels(window);
    for (const RECT& area : changed) put(pixels, area);
}

// Our pixels are 0x00RRGGBB words; the canvas takes R, G, B, A bytes.
void WebWindowHost::put(const PixelSurface& pixels, const RECT& area) {
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(pixels.width, static_cast<int>(area.right));
    const int bottom = std::min(pixels.height, static_cast<int>(area.bottom));
    if (pixels.pixels == nullptr || left >= right || top >= bottom) return;
    const int width = right - left;
    const int height = bottom - top;
    rgba.resize(static_cast<size_t>(width) * height);
    uint32_t* out = rgba.data();
    for (int y = top; y < bottom; ++y) {
        const uint32_t* row = pixels.pixels + static_cast<ptrdiff_t>(y) * pixels.stride;
        for (int x = left; x < right; ++x) *out++ = canvasPixel(row[x]);
    }
    zarnelo_page_put_pixels(reinterpret_cast<const unsigned char*>(rgba.data()), left, top, width, height);
}

void WebWindowHost::menuChanged(HWND window, HMENU menu) {
    if (window != pageWindow) return;
    if (menu != nullptr && menu != menuBar && menuOwner(menu) == window) menuBar = menu;   // the window's menu bar itself
    if (menuBar != nullptr) zarnelo_page_set_menu(describeMenu(menuBar).c_str());
}

void WebWindowHost::setCursor(CursorShape shape) {
    const bool wait = shape == CursorShape::Wait;
    if (wait == waitCursor) return;
    waitCursor = wait;
    zarnelo_page_set_wait_cursor(wait ? 1 : 0);
}

int WebWindowHost::messageBox(HWND, const char* text, const char* caption, UINT type) {
    return runMessageBox(text, caption, type);
}

bool WebWindowHost::runDialog(HWND dialog, HWND, const DialogTemplate& dialogTemplate) {
    runDialogBox(dialog, dialogTemplate);
    return true;
}

void WebWindowHost::redrawControl(HWND control) { redrawBoxControl(control); }

// The page asks for the whole picture once a run of changes is over
// (zarnelo_web_accessible_picture); an announcement is read out each time, also when it is
// the same text again.
void WebWindowHost::accessibleChanged(HWND window, AccessibleChange change, LONG) {
    if (window != pageWindow) return;
    const AccessiblePicture* picture = accessiblePicture(window);
    const bool announce = change == AccessibleChange::TextAnnounced && picture != nullptr;
    zarnelo_page_accessible_changed(announce ? picture->announcement.c_str() : nullptr);
}

}  // namespace platform::web
