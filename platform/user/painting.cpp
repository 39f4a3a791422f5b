// BeginPaint / EndPaint and GetDC / ReleaseDC: device contexts on a window's own pixels.
#include "platform/gdi/window_dc.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

// The program paints by copying its back buffer over the window, so no background is
// erased here; fErase tells whether an erase was asked for.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    platform::WindowRecord* record = platform::findWindow(window);
    if (record == nullptr || paint == nullptr) return nullptr;
    paint->rcPaint = record->invalid ? record->invalidArea : RECT{0, 0, 0, 0};
    paint->fErase = record->eraseRequested ? TRUE : FALSE;
    platform::validateWindow(*record);
    paint->hdc = platform::createWindowDC(window);
    return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    if (paint->hdc != nullptr) platform::deleteWindowDC(paint->hdc);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (platform::findWindow(window) == nullptr) return nullptr;
    return platform::createWindowDC(window);
}

int ReleaseDC(HWND, HDC dc) {
    if (dc == nullptr) return 0;
    platform::deleteWindowDC(dc);
    return 1;
}
