// Benchmarks of the program's real main window on a real display: an idle pass of the main loop and a whole-window present.
//
// Needs a display: see bench/shown_main_window.h.
#include <chrono>
#include <memory>
#include <thread>


#include <benchmark/benchmark.h>


#include "app/win_main.h"
#include "bench/shown_main_window.h"
#include "platform/win32.h"
#include "screen/back_buffer.h"

namespace {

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
