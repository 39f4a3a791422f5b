// Tests of the back buffer, the banners and the score tally with its ratings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "tests/game_window_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

// The Win32 RECT is a plain struct with no equality operator, so the tests compare its four edges
// here and print a failing one through show.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Drives the drawing code on the fixture's window and back buffer. A test usually floods the
// buffer with MARKER first, so a pixel that still has that colour was not touched by the call
// under test.
class ScreenTest : public GameWindowTest {
protected:
    // Must differ from background(), BLACK and WHITE, or the checks could not tell an untouched
    // pixel from a cleared or drawn one.
    static constexpr COLORREF MARKER = RGB(0, 128, 0);
    // Changes the back buffer alone; the window keeps its old pixels until a present. FillRect
    // leaves out the right and bottom edges, so {0, 0, 10, 10} covers x and y from 0 to 9.
    void paint(const RECT& r, COLORREF colour = MARKER) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(getBackBufferDC(), &r, brush);
        DeleteObject(brush);
    }
    // Reaches a score through the same counters the game uses. A match counts as a try too, so
    // setScore(3, 10) makes 3 matches and 7 mismatches. Expects correct <= tries; otherwise the
    // second loop does not run and the tries end up equal to correct.
    static void setScore(int correct, int tries) {
        resetScore();
        for (int i = 0; i < correct; ++i) countMatch();
        for (int i = correct; i < tries; ++i) countMismatch();
    }
};

// ---- back buffer ---------------------------------------------------------------------------

TEST_F(ScreenTest, BackBufferInitialisesOnceAndStartsWithTheBackground) {
    HDC dc = getBackBufferDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(backPixel(0, 0), background());
    // The client area is 784 x 542, so (783, 541) is its last pixel and x = 784 is already
    // outside, where reading a pixel gives CLR_INVALID.
    EXPECT_EQ(backPixel(783, 541), background());
    EXPECT_EQ(backPixel(784, 0), CLR_INVALID);  // the size of the client area
    EXPECT_TRUE(host.presentations.empty());    // nothing is copied at creation
    // An unchanged DC handle would not reveal a refill, so a marked corner goes in before the
    // second initGraphics.
    paint(RECT{0, 0, 10, 10});
    EXPECT_TRUE(initGraphics(window));
    EXPECT_EQ(getBackBufferDC(), dc);
    EXPECT_EQ(backPixel(5, 5), MARKER);  // neither rebuilt nor refilled
}

TEST_F(ScreenTest, BackBufferFailureLeavesNoSurfaceAndSkipsEveryCopy) {
    // With a buffer in place initGraphics succeeds without building anything, so the existing one
    // has to go before a failure can be provoked.
    resetBackBufferForTests();
    HWND notAWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777));
    EXPECT_FALSE(initGraphics(notAWindow));
    EXPECT_EQ(getBackBufferDC(), nullptr);
    // Both the number of presentations and a window pixel are noted, so a copy shows up whether it
    // was recorded or changed the screen.
    const size_t presentations = host.presentations.size();
    const COLORREF shown = windowPixel(10, 10);
    presentBackBuffer();
    presentBackBufferTo(RECT{0, 0, 100, 100});
    // These two get the real window, yet they must not create the missing buffer: the DC is still
    // null afterwards, and initGraphics remains the way to get one.
    resizeBackBuffer(window);
    onSize(window);
    EXPECT_EQ(host.presentations.size(), presentations);
    EXPECT_EQ(windowPixel(10, 10), shown);
    EXPECT_EQ(getBackBufferDC(), nullptr);
    // A later creation on the real window still works.
    EXPECT_TRUE(initGraphics(window));
    EXPECT_NE(getBackBufferDC(), nullptr);
}

// The rectangle's left and top do not limit the copy. For {300, 200, 400, 330} the area from (0,
// 0) up to but not including x = 400 and y = 330 is copied, so (10, 320) changes although it lies
// left of the rectangle, while (400, 100) and (100, 330) stay as they were.
TEST_F(ScreenTest, PresentToCopiesFromTheOriginToTheRectanglesFarEdges) {
    paint(RECT{0, 0, 784, 542});
    presentBackBufferTo(RECT{300, 200, 400, 330});
    struct Look {
        int x, y;
        bool copied;
    };
    for (const Look& look : {Look{0, 0, true}, Look{399, 329, true}, Look{300, 200, true}, Look{10, 320, true},
                             Look{400, 100, false}, Look{100, 330, false}, Look{783, 541, false}}) {
        EXPECT_EQ(windowPixel(look.x, look.y), look.copied ? MARKER : background()) << look.x << "," << look.y;
    }
    // The last pixel was marked in the buffer from the start; the full present brings it to the
    // window, which shows that the earlier copy was cut by its extent.
    presentBackBuffer();
    EXPECT_EQ(windowPixel(783, 541), MARKER);
}

TEST_F(ScreenTest, AfterTheWindowGrowsAPaintCopiesFromTheSmallerBufferUntilItIsRebuilt) {
    paint(RECT{0, 0, 784, 542});
    platform::setClientSize(window, 900, 600);
    onSize(window);  // copies the old extent; the buffer keeps its size
    EXPECT_EQ(windowPixel(783, 541), MARKER);
    EXPECT_EQ(backPixel(899, 599), CLR_INVALID);
    presentBackBuffer();  // the new extent, from a buffer that is still 784 x 542
    EXPECT_EQ(windowPixel(783, 541), MARKER);
    // The pixel lies inside the 900 x 600 window but beyond the 784 x 542 buffer: it must be
    // readable, yet cannot hold the marker, as the buffer has nothing there.
    EXPECT_NE(windowPixel(850, 580), MARKER);
    EXPECT_NE(windowPixel(850, 580), CLR_INVALID);

    resizeBackBuffer(window);  // a new buffer of the stored size, filled and shown
    // This pixel was CLR_INVALID before the rebuild. The marker at (10, 10) is gone as well: a
    // rebuild does not carry the old picture over, so whatever was on it has to be drawn again.
    EXPECT_EQ(backPixel(899, 599), background());
    EXPECT_EQ(backPixel(10, 10), background());
    EXPECT_EQ(windowPixel(10, 10), background());
    EXPECT_EQ(windowPixel(899, 599), background());

    platform::setClientSize(window, 300, 200);  // and shrinking copies only what fits
    paint(RECT{0, 0, 900, 600});
    onSize(window);
    presentBackBuffer();
    EXPECT_EQ(windowPixel(299, 199), MARKER);
}

// ---- banner geometry and font ----------------------------------------------------------------

TEST_F(ScreenTest, BandsAndFontFollowTheClientArea) {
    // The band is a tenth of the client height with the fraction dropped (542 gives 54), whatever
    // the width, and the bottom band starts at height minus band (542 - 54 = 488). The score band
    // begins where the rating band ends, but these two are not exactly band-sized: at height 450
    // they are 44 high, not 45.
    struct Case {
        int width, height;
        int band;
        RECT top, bottom, rating, score;
        int fontHeight, fontWidth;
    };
    const Case cases[] = {
        {700, 450, 45, {0, 0, 700, 45}, {0, 405, 700, 450}, {0, 112, 700, 156}, {0, 156, 700, 200}, 42, 17},
        {2000, 300, 30, {0, 0, 2000, 30}, {0, 270, 2000, 300}, {0, 74, 2000, 104}, {0, 104, 2000, 134}, 27, 11},
        {784, 542, 54, {0, 0, 784, 54}, {0, 488, 784, 542}, {0, 135, 784, 189}, {0, 189, 784, 243}, 50, 20},
    };
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const RECT client = {0, 0, c.width, c.height};
        EXPECT_EQ(bandHeight(client), c.band);
        EXPECT_TRUE(sameRect(topBand(client), c.top)) << show(topBand(client));
        EXPECT_TRUE(sameRect(bottomBand(client), c.bottom)) << show(bottomBand(client));
        EXPECT_TRUE(sameRect(ratingBand(client), c.rating)) << show(ratingBand(client));
        EXPECT_TRUE(sameRect(scoreBand(client), c.score)) << show(scoreBand(client));

        spy.calls.clear();
        drawTopBanner(window, getBackBufferDC(), client, "Match the cards!");
        ASSERT_EQ(spy.calls.size(), 1u);
        const SpyTextEngine::DrawCall& call = spy.calls[0];
        // A positive lfHeight asks for a cell height, internal leading included; a negative one
        // would ask for a character height and give larger text.
        EXPECT_EQ(call.font.lfHeight, c.fontHeight);
        EXPECT_EQ(call.font.lfWidth, c.fontWidth);
        EXPECT_EQ(call.font.lfWeight, FW_NORMAL);
        EXPECT_EQ(call.font.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(call.font.lfQuality, ANTIALIASED_QUALITY);
        EXPECT_EQ(call.font.lfPitchAndFamily, FF_ROMAN);
        EXPECT_STREQ(call.font.lfFaceName, "Times New Roman");
        // Without DT_VCENTER the text is centred across the band but starts at its top edge.
        EXPECT_EQ(call.format, DT_CENTER | DT_INTERNAL);
        EXPECT_TRUE(sameRect(call.rect, c.top));
        EXPECT_EQ(call.textColour, BLACK);
        EXPECT_FALSE(call.opaqueBackground);
    }
}

TEST_F(ScreenTest, TopBannerClearsItsBandAndPutsTheContextBack) {
    SpyTextEngine spy;  // draws nothing, so every pixel of the band shows the clearing
    platform::setTextEngine(&spy);
    HDC dc = getBackBufferDC();
    const RECT client = {0, 0, 700, 450};
    paint(client);
    HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    drawTopBanner(window, dc, client, "I'm placing the cards down.");
    // Rows 0 to 44 are cleared; the next check finds row 45, the first below the band, still
    // marked.
    EXPECT_EQ(countColour(backPixels(RECT{0, 0, 700, 45}), background()), 700 * 45);
    EXPECT_EQ(backPixel(350, 45), MARKER);
    // The back buffer's DC is shared by the drawing code, so a font or background mode left behind
    // would affect whatever is drawn next. A font also has to be deselected before it can be
    // deleted.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(spy.drawnTexts(), std::vector<std::string>{"I'm placing the cards down."});
}

TEST_F(ScreenTest, ScoreBannerShowsAndTracesTheScore) {
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    const RECT client = {0, 0, 700, 450};
    struct Case {
        int correct, tries;
        const char* text;
    };
    // "No Score" depends on the tries, not on the matches: 0 of 2 still reads "Score: 0/2".
    for (const Case& c : {Case{3, 10, "Score: 3/10"}, Case{0, 0, "No Score"}, Case{0, 2, "Score: 0/2"}}) {
        setScore(c.correct, c.tries);
        spy.calls.clear();
        TraceCapture trace;
        drawScoreBanner(window, getBackBufferDC(), client);
        // The trace puts its own "Score: " before the banner text, so 3 of 10 is traced as "Score:
        // Score: 3/10".
        EXPECT_EQ(trace.text(), std::string("Score: ") + c.text + "\n");
        EXPECT_EQ(spy.drawnTexts(), std::vector<std::string>{c.text});
    }
}

// ---- bottom banner -------------------------------------------------------------------------

TEST_F(ScreenTest, BottomBannerBoxFitsTheMeasuredText) {
    SpyTextEngine spy;
    // The box runs from 350 - 85 = 265 to 350 + 85 = 435. The measured height of 20 plays no part,
    // as the box takes the band's full height, 405 to 450.
    spy.fixedExtent = SIZE{100, 20};  // box: 350 -/+ (50 + 35)
    platform::setTextEngine(&spy);
    HDC dc = getBackBufferDC();
    const RECT client = {0, 0, 700, 450};
    paint(client);
    HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    drawBottomBanner(window, dc, client, "shiin");

    struct Look {
        int x, y;
        COLORREF colour;
    };
    const COLORREF bg = background();
    // Probes both sides of the box's edges: 265 and 434 are its first and last black columns, 264
    // and 435 are cleared band, and row 404 above the band keeps the marker.
    for (const Look& look : {Look{265, 405, BLACK}, Look{434, 449, BLACK}, Look{350, 430, BLACK},
                             Look{264, 420, bg}, Look{435, 420, bg}, Look{0, 449, bg}, Look{699, 405, bg},
                             Look{350, 404, MARKER}}) {
        EXPECT_EQ(backPixel(look.x, look.y), look.colour) << look.x << "," << look.y;
    }
    ASSERT_GE(spy.measured.size(), 1u);  // the box is sized by the first measure
    EXPECT_EQ(spy.measured[0], u"shiin");
    // The font must be selected before measuring, or the box would be sized for different text
    // than the one drawn.
    EXPECT_EQ(spy.measuredFonts[0].lfHeight, 42);  // measured in the banner font
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_TRUE(sameRect(spy.calls[0].rect, RECT{265, 405, 435, 450})) << show(spy.calls[0].rect);
    EXPECT_EQ(spy.calls[0].textColour, WHITE);
    EXPECT_FALSE(spy.calls[0].opaqueBackground);
    // The white used for the text must not leak into later drawing; the top banner, for one, is
    // expected in black.
    EXPECT_EQ(GetTextColor(dc), BLACK);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
}

// Without a text width there is no box to compute, so the whole band turns black and the text is
// still drawn, with the band as its rectangle.
TEST_F(ScreenTest, BottomBannerFillsTheWholeBandWhenMeasuringFails) {
    SpyTextEngine spy;
    spy.measureFails = true;
    platform::setTextEngine(&spy);
    const RECT client = {0, 0, 700, 450};
    paint(client);
    drawBottomBanner(window, getBackBufferDC(), client, "Good work");
    EXPECT_EQ(countColour(backPixels(RECT{0, 405, 700, 450}), BLACK), 700 * 45);
    EXPECT_EQ(backPixel(0, 404), MARKER);
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_TRUE(sameRect(spy.calls[0].rect, RECT{0, 405, 700, 450}));
}

TEST_F(ScreenTest, BottomBannerShowsRealWhiteTextAndClearingRemovesIt) {
    const RECT client = {0, 0, 700, 450};
    paint(client);
    drawBottomBanner(window, getBackBufferDC(), client, "Good work");
    const std::vector<COLORREF> band = backPixels(RECT{0, 405, 700, 450});
    // The real text engine draws here, and the number of pure white pixels depends on the font and
    // its smoothing, so the counts have loose lower limits.
    EXPECT_GT(countColour(band, WHITE), 30);
    EXPECT_GT(countColour(band, BLACK), 1000);
    clearBottomBanner(window, getBackBufferDC(), client);
    EXPECT_EQ(countColour(backPixels(RECT{0, 405, 700, 450}), background()), 700 * 45);
    EXPECT_EQ(backPixel(350, 404), MARKER);
}

// ---- score tally and ratings -----------------------------------------------------------------

TEST_F(ScreenTest, RatingsAndScoreAtTheEndOfAGame) {
    // The ratings nest: an excellent score is also very good and good, and the text shows the
    // highest that holds. They follow the ratio, not the count, as 7/10 and 14/20 rate alike. No
    // tries at all must give no rating rather than divide by zero.
    struct Case {
        int correct, tries;
        bool excellent, veryGood, good;
        const char* rating;  // null: none
        const char* score;
    };
    const Case cases[] = {
        {10, 10, true, true, true, "Excellent", "Score: 10/10"},
        {7, 10, false, true, true, "Very Good", "Score: 7/10"},
        {14, 20, false, true, true, "Very Good", "Score: 14/20"},
        {4, 10, false, false, true, "Good work", "Score: 4/10"},
        {3, 10, false, false, false, nullptr, "Score: 3/10"},
        {0, 0, false, false, false, nullptr, "No Score"},
        {0, 4, false, false, false, nullptr, "Score: 0/4"},
    };
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    const RECT client = {0, 0, 700, 450};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        setScore(c.correct, c.tries);
        EXPECT_EQ(getScoreText(), c.score);
        EXPECT_EQ(isExcellent(), c.excellent);
        EXPECT_EQ(isVeryGood(), c.veryGood);
        EXPECT_EQ(isGood(), c.good);

        paint(client);
        // Without a rating and with showScore false, nothing may be drawn, and the expected list
        // stays empty.
        for (bool showScore : {true, false}) {
            spy.calls.clear();
            drawGameOverRating(getBackBufferDC(), client, showScore);
            std::vector<std::string> expected;
            if (c.rating) expected.push_back(c.rating);
            if (showScore) expected.push_back(c.score);
            EXPECT_EQ(spy.drawnTexts(), expected);
            if (c.rating) {
                EXPECT_TRUE(sameRect(spy.calls.front().rect, RECT{0, 112, 700, 156}));
            }
            if (showScore) {
                // The score keeps its own band even when no rating is drawn above it, as with 3 of
                // 10.
                EXPECT_TRUE(sameRect(spy.calls.back().rect, RECT{0, 156, 700, 200}));
            }
        }
        // The spy draws no pixels, so one lost marker would mean that a background was filled; the
        // rating is laid over the picture already there.
        EXPECT_EQ(countColour(backPixels(client), MARKER), 700 * 450);  // clears nothing
        EXPECT_EQ(GetBkMode(getBackBufferDC()), OPAQUE);
    }
}

TEST_F(ScreenTest, ScoreCountsTriesAndResets) {
    countMatch();
    countMismatch();
    countMismatch();
    EXPECT_EQ(getNumCorrect(), 1);
    EXPECT_EQ(getNumTries(), 3);
    EXPECT_EQ(getScoreText(), "Score: 1/3");
    resetScore();
    EXPECT_EQ(getNumCorrect(), 0);
    EXPECT_EQ(getNumTries(), 0);
    EXPECT_EQ(getScoreText(), "No Score");
}

}  // namespace
