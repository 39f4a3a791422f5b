// Benchmarks of card and banner drawing, deck making, and a card's reveal reaching the window.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cards/card.h"
#include "cards/card_artwork.h"
#include "cards/card_factories.h"
#include "letters/arabic_alphabet.h"
#include "platform/host.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "platform/resources/resources.h"
#include "platform/reset_hooks.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "settings/font_list.h"
#include "tests/support/plain_window.h"

namespace {

// A card of a 14-card deal on the default 784 x 542 client area.
const RECT DEFAULT_SLOT = {300, 160, 397, 286};

LRESULT cardsBenchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A default-sized main window with the back buffer, the card brushes, the real Qt text
// engine and the carried Arabic font chosen; on screen through Qt when onScreen is set.
class CardsBenchWindow {
public:
    explicit CardsBenchWindow(bool onScreen = false) {
        platform::resetForTests();
        platform::installResources(&programResources());
        resetBackBufferForTests();
        resetCardBrushesForTests();
        if (onScreen) {
            host = std::make_unique<platform::qt::QtWindowHost>();
            platform::setWindowHost(host.get());
        }
        textEngine = std::make_unique<platform::qt::QtTextEngine>();
        platform::setTextEngine(textEngine.get());
        carriedFace = platform::qt::carriedArabicFamily().toStdString();
        FontList::clear();
        FontList::setChosenFace(carriedFace.c_str());

        window = createPlainWindow("CardsBenchWindow", cardsBenchWindowProc);
        if (onScreen) {
            ShowWindow(window, SW_SHOWNORMAL);
            host->processEvents();
        }
        initGraphics(window);
        createCardBrushes();
    }
    ~CardsBenchWindow() {
        deleteCardBrushes();
        FontList::clear();
        platform::resetForTests();
        platform::setTextEngine(nullptr);
        platform::setWindowHost(nullptr);
        platform::installResources(nullptr);
    }
    CardsBenchWindow(const CardsBenchWindow&) = delete;
    CardsBenchWindow& operator=(const CardsBenchWindow&) = delete;

    HWND window = nullptr;
    std::unique_ptr<platform::qt::QtWindowHost> host;
    std::unique_ptr<platform::qt::QtTextEngine> textEngine;
    std::string carriedFace;
};

void BM_DrawFaceUpPictureCard(benchmark::State& state) {
    CardsBenchWindow bench;
    Card card(bench.window, DEFAULT_SLOT, true, false, 1588, "shiin", getDefaultFaceBrush(), false,
              LETTER_FORM_MEDIAL);
    card.turnFaceUp();
    HDC dc = getBackBufferDC();
    for (auto _ : state) card.draw(dc);  // background, face, glyph with its own font
}
BENCHMARK(BM_DrawFaceUpPictureCard)->Unit(benchmark::kMicrosecond);

void BM_DrawOneBanner(benchmark::State& state) {
    CardsBenchWindow bench;
    RECT client;
    GetClientRect(bench.window, &client);
    HDC dc = getBackBufferDC();
    for (auto _ : state) drawBottomBanner(bench.window, dc, client, "shiin");  // font, measure, box, text
}
BENCHMARK(BM_DrawOneBanner)->Unit(benchmark::kMicrosecond);

void BM_MakeFiftySixCardDeck(benchmark::State& state) {
    CardsBenchWindow bench;
    ArabicAlphabet alphabet;
    std::vector<Letter> letters(28);
    alphabet.getLetters(letters.data());
    std::vector<RECT> rects(56);
    for (int i = 0; i < 56; ++i) rects[i] = RECT{(i % 8) * 98, (i / 8) * 70, (i % 8) * 98 + 97, (i / 8) * 70 + 69};
    std::vector<Card*> cards(56, nullptr);
    for (auto _ : state) {
        makeCardsForMode(MATCHING_PICTURE_AND_SOUND, cards.data(), bench.window, rects.data(), 56, letters.data(),
                         LETTER_FORM_ISOLATED);
        benchmark::DoNotOptimize(cards.data());
        state.PauseTiming();
        for (Card*& card : cards) {
            delete card;
            card = nullptr;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeFiftySixCardDeck)->Unit(benchmark::kMicrosecond);

// From reveal to the face on the window, before the highlight's hold: turnFaceUp draws the
// card and copies it to the window at once.
void revealToWindow(benchmark::State& state, bool onScreen) {
    CardsBenchWindow bench(onScreen);
    Card card(bench.window, DEFAULT_SLOT, true, true, 1576, "baa", getDefaultFaceBrush(), false, LETTER_FORM_INITIAL);
    for (auto _ : state) {
        card.turnFaceUp();
        state.PauseTiming();
        card.drawFaceDown();
        state.ResumeTiming();
    }
}
void BM_RevealToWindow(benchmark::State& state) { revealToWindow(state, false); }
void BM_RevealToQtWindow(benchmark::State& state) { revealToWindow(state, true); }
BENCHMARK(BM_RevealToWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RevealToQtWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
