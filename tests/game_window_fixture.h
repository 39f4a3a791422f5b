// A main window with its back buffer and card brushes over the platform test doubles, and a
// text engine spy, for the tests of letters, cards and the screen.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/game.h"
#include "cards/card_artwork.h"
#include "platform/host.h"
#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "screen/back_buffer.h"
#include "screen/score.h"
#include "settings/font_list.h"
#include "tests/support/board_colours.h"
#include "tests/support/plain_window.h"
#include "tests/support/platform_fixture.h"

// Records every text drawn and measured, and passes the drawing on to another engine if given.
class SpyTextEngine : public platform::TextEngine {
public:
    struct DrawCall {
        LOGFONTA font;
        std::u16string text;
        RECT rect;
        UINT format;
        COLORREF textColour;
        bool opaqueBackground;
    };

    // The inner engine is borrowed, not owned: it must outlive the spy. Without one, drawing is
    // only recorded, no font families are listed and measuring fails unless fixedExtent is set.
    explicit SpyTextEngine(platform::TextEngine* inner = nullptr) : inner(inner) {}

    void drawText(const platform::PixelSurface& surface, const RECT& clip, const LOGFONTA& font,
                  const std::u16string& text, const RECT& rect, UINT format, COLORREF textColour,
                  bool opaqueBackground, COLORREF backgroundColour) override {
        calls.push_back({font, text, rect, format, textColour, opaqueBackground});
        if (inner) inner->drawText(surface, clip, font, text, rect, format, textColour, opaqueBackground, backgroundColour);
    }
    // The request is recorded before the answer is chosen, so a failing measure shows up in the
    // lists too. measureFails wins over fixedExtent, which wins over the inner engine. On the
    // failing paths decided here, *size is left as the caller had it.
    bool measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) override {
        measured.push_back(text);
        measuredFonts.push_back(font);
        if (measureFails) return false;
        if (fixedExtent.cx > 0) {
            *size = fixedExtent;
            return true;
        }
        return inner ? inner->measureText(font, text, size) : false;
    }
    std::vector<std::string> fontFamilies(int charSet) override {
        return inner ? inner->fontFamilies(charSet) : std::vector<std::string>{};
    }

    // Each UTF-16 unit is narrowed to one char, so the result suits ASCII texts. For Arabic
    // letters compare the text field of the recorded calls instead.
    std::vector<std::string> drawnTexts() const {
        std::vector<std::string> texts;
        for (const DrawCall& call : calls) texts.emplace_back(call.text.begin(), call.text.end());
        return texts;
    }

    platform::TextEngine* inner;
    std::vector<DrawCall> calls;
    std::vector<std::u16string> measured;
    // Runs parallel to measured: the same index gives the text and the font of one request.
    std::vector<LOGFONTA> measuredFonts;
    bool measureFails = false;
    SIZE fixedExtent = {0, 0};  // when cx > 0, every measure answers this
};

// A 784 x 542 main window (the default size) with its back buffer and the card brushes.
class GameWindowTest : public PlatformTest, protected BoardColours {
protected:
    // The order matters. Module state is cleared before anything is built on it, the window has to
    // exist before initGraphics() can take it, and the brushes come last. A failed ASSERT here
    // ends the set-up and skips the test's body, but TearDown() still runs.
    void SetUp() override {
        PlatformTest::SetUp();
        resetBackBufferForTests();
        resetCardBrushesForTests();
        resetScore();
        Game::end();
        FontList::clear();
        // The carried font is chosen by name so that letters are drawn in the same face whatever
        // fonts the machine has installed.
        carriedFace = platform::qt::carriedArabicFamily().toStdString();
        ASSERT_FALSE(carriedFace.empty());
        FontList::setChosenFace(carriedFace.c_str());
        window = createMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(initGraphics(window));
        createCardBrushes();
    }

    void TearDown() override {
        // A test may have installed a spy living on its own stack, which is gone by now. The
        // fixture's engine goes back first, so nothing later in the tear-down can reach the dead
        // spy.
        platform::setTextEngine(textEngine.get());
        // The brushes are deleted before the reset that follows, and the base class, set up first,
        // is torn down last.
        deleteCardBrushes();
        resetCardBrushesForTests();
        resetBackBufferForTests();
        FontList::clear();
        resetScore();
        Game::end();
        PlatformTest::TearDown();
    }

    // Every message gets the default handling, so the window does nothing of the game's own in
    // reply to a click, key or paint request.
    static LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static HWND createMainWindow() { return createPlainWindow("ZarneloCardsTest", windowProcedure); }

    static COLORREF background() { return GetSysColor(COLOR_SCROLLBAR); }
    static COLORREF backPixel(int x, int y) { return GetPixel(getBackBufferDC(), x, y); }
    // What the window shows at (x, y), as a COLORREF.
    COLORREF windowPixel(int x, int y) const {
        const platform::PixelSurface surface = platform::windowPixels(window);
        // A point outside the window answers CLR_INVALID, as GetPixel does, rather than reading
        // past the pixel buffer.
        if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
        // The stride is counted in pixels, not bytes, and may differ from the width. A pixel holds
        // red in bits 16 to 23 while a COLORREF holds it in the low byte, so 0x00FF8000 becomes
        // RGB(255, 128, 0), which is 0x000080FF.
        const uint32_t p = surface.pixels[y * surface.stride + x];
        return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
    }
    // Reads row by row with right and bottom exclusive, so pixel (x, y) lands at index (y - top) *
    // (right - left) + (x - left). An empty rectangle gives an empty vector.
    static std::vector<COLORREF> backPixels(const RECT& r) {
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(backPixel(x, y));
        return pixels;
    }
    std::vector<COLORREF> windowPixelsIn(const RECT& r) const {
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(windowPixel(x, y));
        return pixels;
    }
    // All three channels must be below 96, so a strong pure red is not dark. CLR_INVALID has every
    // channel at 255 and is not counted either.
    static bool isDark(COLORREF c) { return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96; }
    static int countDark(const std::vector<COLORREF>& pixels) {
        int n = 0;
        for (COLORREF c : pixels) n += isDark(c) ? 1 : 0;
        return n;
    }
    static int countColour(const std::vector<COLORREF>& pixels, COLORREF colour) {
        int n = 0;
        for (COLORREF c : pixels) n += c == colour ? 1 : 0;
        return n;
    }
    // Waits, without the fake clock, for work another thread is doing; false on a time-out.
    static bool waitFor(const std::function<bool()>& done) {
        // The steady clock is not moved by changes to the system time. The condition is tested
        // before the deadline, so work already done succeeds at once. It runs on the calling
        // thread, so whatever it reads must be fit to share with the worker.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    HWND window = nullptr;
    std::string carriedFace;  // family name of the Arabic font the program carries
};
