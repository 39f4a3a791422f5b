// What a board costs: a 56-card deal, redrawing every face-up picture, and a click turning a card up.
#include <chrono>
#include <memory>
#include <string>


#include <benchmark/benchmark.h>

#include "board/game.h"
#include "board/table.h"
#include "cards/card_artwork.h"
#include "cards/card_factories.h"
#include "common/numbers.h"
#include "platform/host.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/resources/resources.h"
#include "platform/reset_hooks.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "screen/back_buffer.h"
#include "settings/font_list.h"
#include "settings/settings.h"
#include "tests/support/plain_window.h"
#include "timers/busy_cursor.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

// A board whose turn can be forgotten between measured clicks.
class BenchTable : public Table {
public:
    using Table::Table;
    void forgetTurn() { numChosen = 0; }
};

Table* boardUnderBench = nullptr;

LRESULT benchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONUP:
            if (Game::isRunning() && boardUnderBench != nullptr) {
                boardUnderBench->onClick(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
            }
            return 1;
        case MSG_PLACE_NEXT_CARD:
            if (boardUnderBench != nullptr) boardUnderBench->placeNextCard();
            return 1;
        case MSG_TURN_CARDS_DOWN:
            if (boardUnderBench != nullptr) boardUnderBench->turnCardsDown(FlipOverTimer::getCards());
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// A 784 x 542 main window in memory, with the back buffer, the card brushes, the carried
// Arabic font chosen, and (unless withText is false) the real Qt text engine.
class BenchWindow {
public:
    explicit BenchWindow(bool withText) {
        platform::setTraceCapture(&traceText);   // the trace would mix with the results
        platform::resetForTests();
        platform::installResources(&programResources());
        resetBackBufferForTests();
        resetCardBrushesForTests();
        resetSettingsForTests();
        textEngine = std::make_unique<platform::qt::QtTextEngine>();
        platform::setTextEngine(withText ? textEngine.get() : nullptr);
        carriedFace = platform::qt::carriedArabicFamily().toStdString();
        FontList::clear();
        FontList::setChosenFace(carriedFace.c_str());

        window = createPlainWindow("BoardBenchWindow", benchWindowProc);
        initGraphics(window);
        createCardBrushes();
        cursor = new BusyCursor(window);
    }
    ~BenchWindow() {
        boardUnderBench = nullptr;
        PlaceDownTimer::stop();
        FlipOverTimer::cancel();
        delete cursor;
        deleteCardBrushes();
        FontList::clear();
        Game::end();
        platform::resetForTests();
        platform::setTextEngine(nullptr);
        platform::installResources(nullptr);
        platform::setTraceCapture(nullptr);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Deals 56 picture cards, places them and lets the study time run out.
    BenchTable* dealToMatching() {
        BenchTable* table = new BenchTable(window, cursor);
        boardUnderBench = table;
        table->startGame();
        while (PlaceDownTimer::isRunning()) PlaceDownTimer::tick();
        while (FlipOverTimer::isRunning()) FlipOverTimer::tick();
        return table;
    }

    HWND window = nullptr;
    BusyCursor* cursor = nullptr;
    std::unique_ptr<platform::qt::QtTextEngine> textEngine;
    std::string carriedFace;
    std::string traceText;
};

void chooseFiftySixPictureCards() {
    setNumCards(56);
    onMatchingModeSelect(MATCHING_PICTURE_TO_PICTURE);
    onStudyTimeSelect(9060);
    setSoundOn(0);
}

// The deal: slot search, layout with its shrinking passes, both shuffles, the deck, the
// back-buffer rebuild and the placing banner.
void startGame(benchmark::State& state, bool withText) {
    BenchWindow bench(withText);
    chooseFiftySixPictureCards();
    for (auto _ : state) {
        BenchTable* table = new BenchTable(bench.window, bench.cursor);
        table->startGame();
        state.PauseTiming();
        PlaceDownTimer::stop();
        delete table;
        bench.traceText.clear();
        state.ResumeTiming();
    }
}
void BM_StartGame56(benchmark::State& state) { startGame(state, true); }
void BM_StartGame56WithoutText(benchmark::State& state) { startGame(state, false); }
BENCHMARK(BM_StartGame56)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartGame56WithoutText)->Unit(benchmark::kMicrosecond);

// A font change: every one of 56 face-up picture cards redrawn and copied to the window.
void BM_RefreshPictures56(benchmark::State& state) {
    BenchWindow bench(true);
    chooseFiftySixPictureCards();
    if (bench.carriedFace.empty()) state.SkipWithError("the carried Arabic font is missing: no glyphs to draw");
    BenchTable* table = bench.dealToMatching();
    for (int i = 0; i < 56; ++i) table->getCards()[i]->turnFaceUp();
    for (auto _ : state) {
        table->refreshPictures();
    }
    delete table;
}
BENCHMARK(BM_RefreshPictures56)->Unit(benchmark::kMillisecond);

// From the left-button release to the picked card's face on the window.
void BM_ClickTurnsACardUp(benchmark::State& state) {
    BenchWindow bench(true);
    chooseFiftySixPictureCards();
    BenchTable* table = bench.dealToMatching();
    Card* card = table->getCards()[27];
    const RECT& rect = card->getCardRect();
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SendMessageA(bench.window, WM_LBUTTONUP, 0, point);
        const auto end = std::chrono::steady_clock::now();
        if (!card->isFaceUp()) state.SkipWithError("the click did not turn the card up");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        card->turnFaceDown();
        table->forgetTurn();
    }
    delete table;
}
BENCHMARK(BM_ClickTurnsACardUp)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
