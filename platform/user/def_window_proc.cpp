// The default handling of window messages: closing (close box, Alt+F4, the system menu's
// close), painting and the class cursor.
#include "platform/testing.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

// Answers closing, painting and cursor messages by a chain of steps: Alt+F4 sends WM_SYSCOMMAND
// with SC_CLOSE, which sends WM_CLOSE, which destroys the window. A window procedure can step in
// at each link, because the messages go back through SendMessageA. Other messages get 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && (lParam & KEY_ALT_DOWN) != 0) SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off first, so 0xF063 still matches SC_CLOSE, 0xF060.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_PAINT:
            if (platform::WindowRecord* record = platform::findWindow(window)) platform::validateWindow(*record);
            return 0;
        case WM_SETCURSOR:
            if (platform::WindowRecord* record = platform::findWindow(window)) {
                if (record->windowClass.fields.hCursor != nullptr) {
                    SetCursor(record->windowClass.fields.hCursor);
                    return TRUE;
                }
            }
            return 0;
        default:
            return 0;
    }
}
