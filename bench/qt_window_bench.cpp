// Benchmarks of the program's real main window on a real display: an idle pass of the main loop and a whole-window present.
//
// They need a display (X11 or Wayland) and skip themselves under the offscreen platform,
// which the benchmark program chooses unless QT_QPA_PLATFORM says otherwise:
// QT_QPA_PLATFORM=xcb zarnelo_bench --benchmark_filter=BM_QtWindow
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>


#include <benchmark/benchmark.h>


#include "app/win_main.h"
#include "cards/card_artwork.h"
#include "platform/host.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "platform/registry/settings_folder.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "platform/win_trace.h"
#include "resources/program_resources.h"
#include "screen/back_buffer.h"
#include "settings/font_list.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

// The reason these cannot run here, or "" when the application is on a real window system.
std::string displayMissing() {
    const std::string platform = platform::qt::applicationPlatformName();
    if (platform == "offscreen" || platform == "minimal") {
        return "the application runs on the " + platform +
               " platform; these need a display: set DISPLAY and QT_QPA_PLATFORM=xcb";
    }
    return {};
}

// The program's own main window (class, menu bar, font menu, back buffer) shown through
// the real Qt window host, with settings in a folder of its own and the trace captured.
class ShownMainWindow {
public:
    ShownMainWindow() {
        platform::setTraceCapture(&traceText);
        platform::resetForTests();
        resetGameState();
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnelo-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        platform::setSettingsFolder(folder);
        platform::installResources(&programResources());
        platform::setTextEngine(&textEngine);
        platform::setWindowHost(&host);

        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSEXA windowClass;
        initWindowClass(windowClass, instance);
        RegisterClassExA(&windowClass);
        window = createMainWindow(instance);
        accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCE(101));
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        exposed = waitUntilExposed();
    }
    ~ShownMainWindow() {
        DestroyWindow(window);
        drainMessages(window, accelerators, msg);
        platform::resetForTests();
        resetGameState();
        platform::setWindowHost(nullptr);
        platform::setTextEngine(nullptr);
        platform::installResources(nullptr);
        platform::setSettingsFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        platform::setTraceCapture(nullptr);
    }
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    // The main loop's passes (with their sleep) until the window system has shown the window
    // and its first paint has been handled.
    bool waitUntilExposed() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < giveUp) {
            drainMessages(window, accelerators, msg);
            if (host.isExposed(window)) {
                for (int pass = 0; pass < 10; ++pass) {   // let the first expose and its WM_PAINT settle
                    drainMessages(window, accelerators, msg);
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    MSG msg{};
    bool exposed = false;
    std::string traceText;

private:
    static void resetGameState() {
        resetBackBufferForTests();
        resetCardBrushesForTests();
        resetSettingsStoreForTests();
        resetSettingsForTests();
        resetFontMenuForTests();
        resetMainMenuForTests();
        FontList::clear();
        FlipOverTimer::resetForTests();
        PlaceDownTimer::resetForTests();
    }

    platform::qt::QtTextEngine textEngine;
    platform::qt::QtWindowHost host;
    std::string folder;
};

// The shown main window, or null after marking the benchmark skipped with the reason.
std::unique_ptr<ShownMainWindow> showMainWindowOrSkip(benchmark::State& state) {
    const std::string missing = displayMissing();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    auto shown = std::make_unique<ShownMainWindow>();
    if (!shown->exposed) {
        state.SkipWithError("the window was not shown within 3 s");
        return nullptr;
    }
    return shown;
}

// One idle pass of the main loop less its 20 ms sleep: PeekMessageA lets Qt deliver its
// events (none are waiting), the queue is found empty, and both timers are asked.
void BM_QtWindowIdleLoopPass(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drainMessages(shown->window, shown->accelerators, shown->msg));
        tickTimers();
    }
}
BENCHMARK(BM_QtWindowIdleLoopPass)->Unit(benchmark::kMicrosecond);

// The same pass as the program runs it: after the loop's real 20 ms sleep, with the caches
// as the sleep left them. Only the pass is timed; 250 passes are five seconds of idling.
void BM_QtWindowIdleLoopPassAfterSleep(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(drainMessages(shown->window, shown->accelerators, shown->msg));
        tickTimers();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_QtWindowIdleLoopPassAfterSleep)->UseManualTime()->Iterations(250)->Unit(benchmark::kMicrosecond);

// The whole 784 x 542 client area from the back buffer to the window and onto the screen:
// BitBlt to the window DC, then QWidget::repaint of the area, which paints and flushes.
void BM_QtWindowPresentBackBuffer(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return;
    RECT client{};
    GetClientRect(shown->window, &client);
    if (client.right != 784 || client.bottom != 542) {
        state.SkipWithError("the client area is not 784 x 542");
        return;
    }
    for (auto _ : state) presentBackBuffer();
    state.SetItemsProcessed(state.iterations() * client.right * client.bottom);
}
BENCHMARK(BM_QtWindowPresentBackBuffer)->Unit(benchmark::kMicrosecond);

// The same present as the game makes it: after the window thread has idled for one loop
// pass, so the pixels, Qt and the X server start cold. Only the present is timed.
void BM_QtWindowPresentBackBufferAfterSleep(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        drainMessages(shown->window, shown->accelerators, shown->msg);
        const auto start = std::chrono::steady_clock::now();
        presentBackBuffer();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_QtWindowPresentBackBufferAfterSleep)->UseManualTime()->Iterations(250)->Unit(benchmark::kMicrosecond);

}  // namespace
