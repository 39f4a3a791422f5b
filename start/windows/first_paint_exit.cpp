// A WH_CALLWNDPROCRET hook on the window thread: it sees the sent WM_PAINT return.
#include "start/windows/first_paint_exit.h"

#include <cstdlib>
#include <cstring>

#include "common/numbers.h"

namespace start::windows {

namespace {

LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    char className[64] = {};
    // The tests run in this order for a reason: lParam is read only under HC_ACTION, and the class
    // name is fetched only for a visible window's WM_PAINT.
    if (code == HC_ACTION && message->message == WM_PAINT && IsWindowVisible(message->hwnd) &&
        GetClassNameA(message->hwnd, className, sizeof className) > 0 && std::strcmp(className, MAIN_WINDOW_CLASS) == 0) {
        // GDI may still hold batched drawing when WM_PAINT returns, and ExitProcess does not come
        // back, so the batch is sent off first.
        GdiFlush();
        ExitProcess(0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void exitAfterFirstPaintIfAsked() {
    const char* asked = std::getenv("ZARNELO_EXIT_AFTER_FIRST_PAINT");
    if (asked == nullptr || std::strcmp(asked, "1") != 0) return;
    SetWindowsHookExA(WH_CALLWNDPROCRET, afterMessage, nullptr, GetCurrentThreadId());
}

}  // namespace start::windows
