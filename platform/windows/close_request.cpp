// The close check on the real message queue. Posted messages are looked at all, in order:
// they are taken out and posted again as they were, and since posted messages always come
// before input, the order the window procedure sees is kept. Input stays in the queue, where
// Windows shows only the first message of a kind without taking it out: the first press of
// the close box, and the first system key after any presses of Alt alone. Those presses of
// Alt are posted again too, so that Alt with F4 behind them is seen.
#include <vector>

#include "platform/win32.h"

namespace {

bool closes(const MSG& msg, HWND window, UINT exitCommand) {
    if (msg.hwnd != window) return false;
    switch (msg.message) {
        case WM_CLOSE: return true;
        case WM_SYSCOMMAND: return (msg.wParam & 0xFFF0) == SC_CLOSE;
        case WM_COMMAND: return LOWORD(msg.wParam) == exitCommand;
        case WM_SYSKEYDOWN: return msg.wParam == VK_F4 && (HIWORD(msg.lParam) & KF_ALTDOWN) != 0;
        case WM_NCLBUTTONDOWN: return msg.wParam == HTCLOSE;
        default: return false;
    }
}

void postAgain(const MSG& msg) {
    if (msg.hwnd != nullptr) {
        PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    } else {
        PostThreadMessageA(GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
    }
}

// Takes out every posted message and tells whether one closes window; kept aside in order.
bool postedMessageCloses(HWND window, UINT exitCommand, std::vector<MSG>& taken, bool& quit, int& quitCode) {
    bool found = false;
    MSG msg;
    // PeekMessage also delivers the messages other threads send to this one.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = static_cast<int>(msg.wParam);
        } else if (msg.message != WM_TIMER && msg.message != WM_PAINT) {
            // Timer and paint messages are made afresh by Windows when they are due.
            found = found || closes(msg, window, exitCommand);
            taken.push_back(msg);
        }
    }
    return found;
}

// Whether the first system key for window, after the presses of Alt alone (taken out and
// kept aside), is Alt with F4.
bool systemKeyCloses(HWND window, UINT exitCommand, std::vector<MSG>& taken) {
    MSG msg;
    while (PeekMessageA(&msg, window, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE | PM_QS_INPUT)) {
        if (msg.wParam != VK_MENU) return closes(msg, window, exitCommand);
        PeekMessageA(&msg, window, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE | PM_QS_INPUT);
        taken.push_back(msg);
    }
    return false;
}

bool closeBoxPressed(HWND window, UINT exitCommand) {
    MSG msg;
    return PeekMessageA(&msg, window, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE | PM_QS_INPUT) != FALSE &&
           closes(msg, window, exitCommand);
}

}  // namespace

bool closeRequestWaiting(HWND window, UINT exitCommand) {
    std::vector<MSG> taken;
    bool quit = false;
    int quitCode = 0;
    const bool found = postedMessageCloses(window, exitCommand, taken, quit, quitCode) ||
                       systemKeyCloses(window, exitCommand, taken) || closeBoxPressed(window, exitCommand);
    for (const MSG& msg : taken) postAgain(msg);
    if (quit) PostQuitMessage(quitCode);
    return found;
}
