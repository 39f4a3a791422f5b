// The one off-screen back buffer bound to the main window: every drawing goes here and
// reaches the window in one block copy.
#include "screen/back_buffer.h"

namespace {

// Module state, made by initGraphics and kept for the life of the process.
HDC windowDC = nullptr;          // the main window's device context, held across messages
HDC backBufferDC = nullptr;      // memory device context every drawing targets
HBITMAP backBufferBitmap = nullptr;  // the bitmap currently selected into backBufferDC
HGDIOBJ initialBitmap = nullptr;     // the memory context's own bitmap, replaced by the first one
RECT clientRect = {0, 0, 0, 0};  // client rectangle as last read; left and top are 0
bool ready = false;              // creation succeeded; copies to the window are skipped until then

void copyToWindow(int width, int height) {
    BitBlt(windowDC, 0, 0, width, height, backBufferDC, 0, 0, SRCCOPY);
}

}  // namespace

bool initGraphics(HWND window) {
    if (ready) return true;
    windowDC = GetDC(window);
    backBufferDC = CreateCompatibleDC(windowDC);
    GetClientRect(window, &clientRect);
    backBufferBitmap = CreateCompatibleBitmap(windowDC, clientRect.right, clientRect.bottom);
    initialBitmap = SelectObject(backBufferDC, backBufferBitmap);
    if (windowDC && backBufferDC && backBufferBitmap && initialBitmap) {
        ready = true;
        fillBackground(clientRect, window);
        return true;
    }
    releaseGraphics(window);
    return false;
}

void releaseGraphics(HWND window) {
    DeleteDC(backBufferDC);
    DeleteObject(backBufferBitmap);
    ReleaseDC(window, windowDC);
    backBufferDC = nullptr;
    backBufferBitmap = nullptr;
    windowDC = nullptr;
    initialBitmap = nullptr;
}

int fillBackground(const RECT& rect, HWND window) {
    // The class background is a system colour index + 1 (COLOR_SCROLLBAR + 1), not a pointer.
    HBRUSH background = reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
    return FillRect(backBufferDC, &rect, background);
}

void presentBackBuffer() {
    if (ready) copyToWindow(clientRect.right, clientRect.bottom);
}

void presentBackBufferTo(const RECT& rect) {
    // From the origin to the rectangle's right and bottom, not just the rectangle itself.
    if (ready) copyToWindow(rect.right, rect.bottom);
}

HDC getBackBufferDC() { return backBufferDC; }

void resizeBackBuffer(HWND window) {
    if (!ready) return;
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, clientRect.right, clientRect.bottom);
    HGDIOBJ replaced = SelectObject(backBufferDC, bitmap);
    if (replaced) {
        DeleteObject(replaced);
        backBufferBitmap = bitmap;
    }
    fillBackground(clientRect, window);
    presentBackBuffer();
}

void onSize(HWND window) {
    const RECT previous = clientRect;
    GetClientRect(window, &clientRect);
    presentBackBufferTo(previous);  // the buffer keeps its size until the board lays itself out again
}

void resetBackBufferForTests() {
    windowDC = nullptr;
    backBufferDC = nullptr;
    backBufferBitmap = nullptr;
    initialBitmap = nullptr;
    clientRect = RECT{0, 0, 0, 0};
    ready = false;
}
