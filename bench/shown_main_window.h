// The program's own main window shown on a real display through the real Qt window host, for the benchmarks that see the screen.
//
// These benchmarks need a display (X11 or Wayland) and skip themselves under the offscreen
// platform, which the benchmark program chooses unless QT_QPA_PLATFORM says otherwise:
// QT_QPA_PLATFORM=xcb zarnelo_bench --benchmark_filter='BM_QtWindow|BM_Screen'
#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "platform/win32.h"

// The main window (class, menu bar, font menu, back buffer) with settings in a folder of its
// own and the trace captured, shown and exposed.
class ShownMainWindow {
public:
    ShownMainWindow();
    ~ShownMainWindow();
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    // The main loop's passes (with their sleep) until the window system has shown the window
    // and its first paint has been handled.
    bool waitUntilExposed();
    // Grows the whole window, as a user's resize does, and runs the main loop's passes until
    // the program has been told (WM_SIZE). False if the screen cannot hold it.
    bool resizeWindow(int width, int height);
    // Returns once the window system has drawn all that was sent to it.
    void waitUntilDrawn() { host.waitUntilDrawn(window); }

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    MSG msg{};
    bool exposed = false;
    std::string traceText;

private:
    static void resetGameState();

    platform::qt::QtTextEngine textEngine;
    platform::qt::QtWindowHost host;
    std::string folder;
};

// The shown main window, or null after marking the benchmark skipped with the reason.
std::unique_ptr<ShownMainWindow> showMainWindowOrSkip(benchmark::State& state);
