// A window like the game's main window (see plain_window.h).
#include "tests/support/plain_window.h"

// Registers a window class and makes one overlapped window from it, passing on whatever handle the
// creation returns.
HWND createPlainWindow(const char* className, WNDPROC procedure, HMENU menu, const char* title) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // Win32 takes a system colour as its index plus one; COLOR_SCROLLBAR is 0, which alone would
    // mean no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, menu, instance, nullptr);
}
