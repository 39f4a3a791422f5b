// bare-window: a plain Win32 window built as zarnelo.exe is (the same compiler, flags, static
// runtime and manifest), for tools/measure-wine.sh to measure the game against. With
// ZARNELO_EXIT_AFTER_FIRST_PAINT=1 it ends as its first paint returns; otherwise each click
// turns it from white to black or back, painted at once, as the game turns a card.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

bool exitAfterPaint = false;
bool black = false;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(black ? BLACK_BRUSH : WHITE_BRUSH)));
            EndPaint(window, &paint);
            if (exitAfterPaint) {
                GdiFlush();
                ExitProcess(0);
            }
            return 0;
        }
        case WM_LBUTTONUP:
            black = !black;
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const char* asked = std::getenv("ZARNELO_EXIT_AFTER_FIRST_PAINT");
    exitAfterPaint = asked != nullptr && std::strcmp(asked, "1") == 0;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "BareWindow";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "BareWindow", "Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
