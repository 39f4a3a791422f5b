// The board's paths through the real Qt window on a real display: a letter-form refresh, a New, a click, a whole present.
//
// Each runs the program's main window (bench/shown_main_window.h) at its default size
// (client 784 x 542) and, where the screen holds it, as a 3840 x 2160 window; each ends its
// timed part only when the X server has drawn what was sent (a round trip), so the figures
// hold what reaches the screen. Needs a display: run them alone with
// --benchmark_filter=BM_Screen (e.g. on Xvfb :N -screen 0 3840x2160x24).
#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/current_table.h"
#include "app/win_main.h"
#include "bench/shown_main_window.h"
#include "board/table.h"
#include "cards/card.h"
#include "platform/win32.h"
#include "screen/back_buffer.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

constexpr int LARGE_WIDTH = 3840;
constexpr int LARGE_HEIGHT = 2160;

// The shown main window at the size of the benchmark's argument (0: the default window,
// 1: 3840 x 2160) with a 56-card game of pictures dealt: an open game, or a memory game
// whose study time has run out. Null after marking the benchmark skipped.
std::unique_ptr<ShownMainWindow> dealOrSkip(benchmark::State& state, bool openGame) {
    std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return nullptr;
    if (state.range(0) == 1 && !shown->resizeWindow(LARGE_WIDTH, LARGE_HEIGHT)) {
        state.SkipWithError("the screen is smaller than 3840 x 2160");
        return nullptr;
    }
    // 56 cards, Picture to Picture, 2 s of study, the sound cues on (with no sound output
    // they end at once, where a silent cue would pause 500 ms), the open or the memory game, New.
    for (unsigned command : {9020u, 9011u, 9060u, 9021u, openGame ? 9041u : 9040u, 9004u}) {
        SendMessageA(shown->window, WM_COMMAND, command, 0);
    }
    while (PlaceDownTimer::isRunning() || FlipOverTimer::isRunning()) tickTimers();
    drainMessages(shown->window, shown->accelerators, shown->msg);
    shown->waitUntilDrawn();
    return shown;
}

void sizeArguments(benchmark::internal::Benchmark* benchmark) { benchmark->ArgName("large")->Arg(0)->Arg(1); }

// A change of letter form with 56 face-up picture cards, as the menu makes it: every card
// redrawn and copied to the window, then the paint its invalidations bring.
void BM_ScreenLetterFormRefresh56(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, true);
    if (!shown) return;
    bool medial = false;
    for (auto _ : state) {
        medial = !medial;
        SendMessageA(shown->window, WM_COMMAND, medial ? 9031 : 9033, 0);
        drainMessages(shown->window, shown->accelerators, shown->msg);
        shown->waitUntilDrawn();
    }
}
BENCHMARK(BM_ScreenLetterFormRefresh56)->Apply(sizeArguments)->Unit(benchmark::kMillisecond);

// From New (with 56 cards on the table) to the first new card on the screen in a memory
// game: the deal, the cleared board, the placing banner and the first timer tick, less the
// main loop's 20 ms sleep before that tick.
void BM_ScreenNewGame56(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, false);
    if (!shown) return;
    for (auto _ : state) {
        SendMessageA(shown->window, WM_COMMAND, 9004, 0);
        tickTimers();
        shown->waitUntilDrawn();
        state.PauseTiming();
        while (PlaceDownTimer::isRunning() || FlipOverTimer::isRunning()) tickTimers();
        drainMessages(shown->window, shown->accelerators, shown->msg);
        shown->waitUntilDrawn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenNewGame56)->Apply(sizeArguments)->Unit(benchmark::kMillisecond);

// New in an open game, which shows all 56 cards at once: to the last card on the screen.
void BM_ScreenNewOpenGame56(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, true);
    if (!shown) return;
    for (auto _ : state) {
        SendMessageA(shown->window, WM_COMMAND, 9004, 0);
        shown->waitUntilDrawn();
        state.PauseTiming();
        drainMessages(shown->window, shown->accelerators, shown->msg);
        shown->waitUntilDrawn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenNewOpenGame56)->Apply(sizeArguments)->Unit(benchmark::kMillisecond);

// From the left-button release to the card's face on the screen in a memory game. A second
// click on a card of another letter turns both back between the measured clicks.
void BM_ScreenClickTurnsACardUp(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, false);
    if (!shown) return;
    Table* table = getCurrentTable();
    Card* picked = table->getCards()[27];
    Card* other = table->getCards()[26];
    auto centre = [](const Card* card) {
        const RECT& rect = card->getCardRect();
        return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    };
    for (auto _ : state) {
        SendMessageA(shown->window, WM_LBUTTONUP, 0, centre(picked));
        shown->waitUntilDrawn();
        if (!picked->isFaceUp()) state.SkipWithError("the click did not turn the card up");
        state.PauseTiming();
        SendMessageA(shown->window, WM_LBUTTONUP, 0, centre(other));
        drainMessages(shown->window, shown->accelerators, shown->msg);
        shown->waitUntilDrawn();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenClickTurnsACardUp)->Apply(sizeArguments)->Unit(benchmark::kMicrosecond);

// presentBackBuffer of the whole client area after a 20 ms idle, with the back buffer
// changed all over since the last present (a new colour each time, filled before the sleep):
// everything is compared, written and sent. BM_QtWindowPresentBackBufferAfterSleep is the
// present of an unchanged buffer, as a paint makes it.
void BM_ScreenPresentChangedBackBufferAfterSleep(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = showMainWindowOrSkip(state);
    if (!shown) return;
    RECT client{};
    GetClientRect(shown->window, &client);
    int shade = 0;
    for (auto _ : state) {
        HBRUSH brush = CreateSolidBrush(RGB(shade, 128, 255 - shade));
        shade = (shade + 37) % 256;
        FillRect(getBackBufferDC(), &client, brush);
        DeleteObject(brush);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        drainMessages(shown->window, shown->accelerators, shown->msg);
        const auto start = std::chrono::steady_clock::now();
        presentBackBuffer();
        shown->waitUntilDrawn();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_ScreenPresentChangedBackBufferAfterSleep)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
