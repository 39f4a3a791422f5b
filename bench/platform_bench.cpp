// Benchmarks of the platform layer's hot paths at the default client size of 784 x 542:
// a full-window fill, a full-window copy to the window, and one idle pass of the message queue.
#include <benchmark/benchmark.h>

#include "platform/gdi/window_dc.h"
#include "platform/win32.h"
#include "tests/support/plain_window.h"

namespace {

constexpr int CLIENT_WIDTH = 784;
constexpr int CLIENT_HEIGHT = 542;

LRESULT benchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window of the default size with nothing left to paint; no host, so it lives in memory only.
HWND makeQuietWindow() {
    static HWND window = createPlainWindow("BenchWindow", benchWindowProc, nullptr, "Bench");
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return window;
}

struct BackBuffer {
    BackBuffer() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, CLIENT_WIDTH, CLIENT_HEIGHT);
        initial = SelectObject(dc, bitmap);
    }
    ~BackBuffer() {
        SelectObject(dc, initial);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ initial;
};

void FillRectWholeBackBuffer(benchmark::State& state) {
    BackBuffer buffer;
    HBRUSH brush = CreateSolidBrush(RGB(210, 210, 210));
    const RECT all{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    for (auto _ : state) benchmark::DoNotOptimize(FillRect(buffer.dc, &all, brush));
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * CLIENT_WIDTH * CLIENT_HEIGHT);
}
BENCHMARK(FillRectWholeBackBuffer);

void BitBltBackBufferToWindow(benchmark::State& state) {
    HWND window = makeQuietWindow();
    HDC windowDC = GetDC(window);
    BackBuffer buffer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BitBlt(windowDC, 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, buffer.dc, 0, 0, SRCCOPY));
    }
    ReleaseDC(window, windowDC);
    state.SetItemsProcessed(state.iterations() * CLIENT_WIDTH * CLIENT_HEIGHT);
}
BENCHMARK(BitBltBackBufferToWindow);

void IdlePeekMessage(benchmark::State& state) {
    makeQuietWindow();
    MSG msg;
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}
BENCHMARK(IdlePeekMessage);

}  // namespace
