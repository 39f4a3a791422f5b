// The board's paths through the real Qt window on a real display: a letter-form refresh, a New, a click, a whole present.
//
// Each runs the program's main window (bench/shown_main_window.h) at its default size
// (client 784 x 542) and, where the screen holds it, as a 3840 x 2160 window; each ends its
// timed part only when the X server has drawn what was sent (a round trip), so the figures
// hold what reaches the screen. Needs a display: run them alone with
// --benchmark_filter=BM_Screen (e.g. on Xvfb :N -screen 0 3840x2160x24).
#include <sys/socket.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "app/current_table.h"
#include "app/win_main.h"
#include "bench/refresh_floor.h"
#include "bench/shown_main_window.h"
#include "board/table.h"
#include "cards/card.h"
#include "platform/qt/qt_font_mapper.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "screen/back_buffer.h"
#include "settings/font_list.h"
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

// The CPU time the X server has used so far, in ns: the process at the other end of Qt's
// connection, all its threads. Negative where it cannot be read.
int64_t xServerCpuNs() {
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return -1;
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(xcb_get_file_descriptor(x11->connection()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return -1;
    int64_t total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(peer.pid) + "/task", error)) {
        long long onCpu = 0;
        std::ifstream(task.path() / "schedstat") >> onCpu;   // its first field: ns on a CPU
        total += onCpu;
    }
    return error ? -1 : total;
}

// Adds the X server's CPU time per iteration (server_ms) to a benchmark that measures the
// process's own CPU time, so that the two together are what a refresh costs the machine.
class ServerTime {
public:
    ServerTime() : start(xServerCpuNs()) {}
    void report(benchmark::State& state) const {
        const int64_t end = xServerCpuNs();
        if (start < 0 || end < 0) return;
        state.counters["server_ms"] = benchmark::Counter(static_cast<double>(end - start) / 1e6,
                                                         benchmark::Counter::kAvgIterations);
    }

private:
    int64_t start;
};

// A change of letter form with 56 face-up picture cards, as the menu makes it: every card
// redrawn and copied to the window, then the paint its invalidations bring.
void BM_ScreenLetterFormRefresh56(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, true);
    if (!shown) return;
    bool medial = false;
    const ServerTime server;
    for (auto _ : state) {
        medial = !medial;
        SendMessageA(shown->window, WM_COMMAND, medial ? 9031 : 9033, 0);
        drainMessages(shown->window, shown->accelerators, shown->msg);
        shown->waitUntilDrawn();
    }
    server.report(state);
}
BENCHMARK(BM_ScreenLetterFormRefresh56)->Apply(sizeArguments)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same refresh as a bare Qt window does it at the least (bench/refresh_floor.h): the
// same 56 cards, places, colours and glyph fonts as the dealt board, each card repainted
// straight through QPainter. Weigh BM_ScreenLetterFormRefresh56's CPU and server_ms against it.
void BM_ScreenFloorLetterFormRefresh56(benchmark::State& state) {
    const std::unique_ptr<ShownMainWindow> shown = dealOrSkip(state, true);
    if (!shown) return;
    const Table* table = getCurrentTable();
    RECT client{};
    GetClientRect(shown->window, &client);
    auto toQRect = [](const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); };
    platform::qt::QtFontMapper fonts;
    std::vector<RefreshFloor::Card> cards;
    constexpr char16_t TATWEEL = 0x0640;
    for (int i = 0; i < table->getNumCards(); ++i) {
        const Card* card = table->getCards()[i];
        const RECT& glyph = card->getGlyphRect();
        // The font the card's glyph is drawn in (letters/arabic_graphics.cpp).
        LOGFONTA request{};
        request.lfHeight = glyph.bottom - glyph.top;
        request.lfWidth = (glyph.right - glyph.left) / 3;
        request.lfWeight = FW_NORMAL;
        request.lfCharSet = ARABIC_CHARSET;
        request.lfQuality = ANTIALIASED_QUALITY;
        std::snprintf(request.lfFaceName, LF_FACESIZE, "%s", FontList::chosenFace());
        const char16_t letter = static_cast<char16_t>(card->getLetter());
        const char16_t medial[] = {TATWEEL, letter, TATWEEL};
        cards.push_back({toQRect(card->getOuterRect()), toQRect(card->getCardRect()), toQRect(glyph),
                         fonts.fontFor(request).font,
                         {QString::fromUtf16(&letter, 1), QString::fromUtf16(medial, 3)}});
    }
    // The colours as the board shows them: the window's background, a face just inside its outline.
    const RECT& face = table->getCards()[0]->getCardRect();
    auto toQColor = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    RefreshFloor floor(QSize(client.right, client.bottom), toQColor(GetSysColor(COLOR_SCROLLBAR)),
                       toQColor(GetPixel(getBackBufferDC(), face.left + 2, face.top + 2)), std::move(cards));
    floor.show();
    for (int i = 0; i < 50 && !floor.windowHandle()->isExposed(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    floor.refresh();
    const ServerTime server;
    for (auto _ : state) floor.refresh();
    server.report(state);
}
BENCHMARK(BM_ScreenFloorLetterFormRefresh56)->Apply(sizeArguments)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
