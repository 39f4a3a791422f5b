// Pixel tests of the card artwork: backs, faces with and without the highlight, the
// selection frame, the headphones symbol, and the brushes' life.
#include <gtest/gtest.h>

#include "cards/card_artwork.h"
#include "letters/arabic_graphics.h"
#include "platform/testing.h"
#include "tests/game_window_fixture.h"

namespace {

// These tests draw the card artwork into the back buffer and read single pixels or whole areas
// back to check shapes and colours. They first paint the area with GROUND, so a pixel that still
// has that colour was not touched by the drawing. The drawing functions share brushes that belong
// to the artwork rather than to a caller, and report by their return value whether they drew. The
// last tests therefore reset, delete and recreate those brushes to check what drawing does without
// them.
class CardArtworkTest : public GameWindowTest {
protected:
    HDC dc() const { return getBackBufferDC(); }
    // Paints r in a colour none of the artwork uses, so that what is drawn stands out.
    void paint(const RECT& r, COLORREF colour) {
        // FillRect takes the brush as an argument and never selects it into the context, so it can
        // be deleted straight afterwards.
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc(), &r, brush);
        DeleteObject(brush);
    }
    static constexpr COLORREF GROUND = RGB(0, 0, 128);
};

// Counting inwards from the left of the 50 pixel wide back: column 0 is the outline, 1 to 3 the
// frame, 4 the inner outline, 5 to 44 the panel. The right side mirrors this with 45, 46 to 48 and
// 49.
TEST_F(CardArtworkTest, BackIsAFrameBetweenTwoOutlinesAroundThePanel) {
    struct Case {
        bool focused;
        COLORREF frame;
    };
    for (const Case& c : {Case{false, FRAME_WHITE}, Case{true, FOCUS_RED}}) {
        SCOPED_TRACE(c.focused);
        // Ten extra pixels on the right and below make any overflow visible, and repainting wipes
        // the back drawn by the previous case.
        paint(RECT{0, 0, 60, 80}, GROUND);
        const RECT back = {0, 0, 50, 70};
        EXPECT_TRUE(c.focused ? drawFocusedCardBack(dc(), back) : drawCardBack(dc(), back));
        EXPECT_EQ(backPixel(0, 0), BLACK);
        EXPECT_EQ(backPixel(49, 69), BLACK);
        EXPECT_EQ(backPixel(25, 0), BLACK);
        EXPECT_EQ(backPixel(1, 1), c.frame);
        EXPECT_EQ(backPixel(3, 35), c.frame);
        EXPECT_EQ(backPixel(48, 35), c.frame);
        EXPECT_EQ(backPixel(4, 4), BLACK);    // inner outline
        EXPECT_EQ(backPixel(45, 65), BLACK);
        EXPECT_EQ(backPixel(5, 5), PANEL_GREY);
        EXPECT_EQ(backPixel(25, 35), PANEL_GREY);
        EXPECT_EQ(backPixel(44, 64), PANEL_GREY);
        EXPECT_EQ(backPixel(50, 35), GROUND);  // right and bottom edges are left out
        EXPECT_EQ(backPixel(25, 70), GROUND);
    }
}

TEST_F(CardArtworkTest, FaceIsGreyWithABlackOutlineInTheGivenOrDefaultBrush) {
    paint(RECT{0, 0, 100, 100}, GROUND);
    // A null brush selects the shared default face brush, hence FACE_GREY in the middle.
    EXPECT_TRUE(drawCardFace(dc(), RECT{0, 0, 40, 40}, false, nullptr));
    EXPECT_EQ(backPixel(0, 0), BLACK);
    EXPECT_EQ(backPixel(20, 20), FACE_GREY);
    EXPECT_EQ(backPixel(40, 20), GROUND);
    HBRUSH own = CreateSolidBrush(RGB(0, 128, 0));
    // The caller's brush replaces the default one and stays the caller's property, so the test
    // deletes it itself.
    EXPECT_TRUE(drawCardFace(dc(), RECT{50, 50, 90, 90}, false, own));
    EXPECT_EQ(backPixel(70, 70), RGB(0, 128, 0));
    DeleteObject(own);
}

// The highlight: a hatched border, then the face inset by 4.159 % (at least 5 pixels).
TEST_F(CardArtworkTest, HighlightBorderHasTheScaledMargins) {
    struct Case {
        int width, height, mx, my;
    };
    // Worked margins: 4.159 % of 60 and 80 is 2.5 and 3.3, both raised to 5. For 200 and 300 it is
    // 8.3 and 12.5, cut down to 8 and 12.
    for (const Case& c : {Case{60, 80, 5, 5}, Case{200, 300, 8, 12}}) {
        SCOPED_TRACE(c.width);
        const RECT r = {0, 0, c.width, c.height};
        paint(RECT{0, 0, c.width + 10, c.height + 10}, GROUND);
        EXPECT_TRUE(drawCardFace(dc(), r, true, getDefaultFaceBrush()));
        const int midX = c.width / 2, midY = c.height / 2;
        EXPECT_EQ(backPixel(0, midY), BLACK);
        EXPECT_EQ(backPixel(c.width - 1, midY), BLACK);
        EXPECT_EQ(backPixel(midX, midY), FACE_GREY);
        // Face from left + mx to right - mx - 1, from top + my to bottom - my - 1.
        EXPECT_EQ(backPixel(c.mx, midY), FACE_GREY);
        EXPECT_EQ(backPixel(c.width - c.mx - 1, midY), FACE_GREY);
        EXPECT_EQ(backPixel(midX, c.my), FACE_GREY);
        EXPECT_EQ(backPixel(midX, c.height - c.my - 1), FACE_GREY);
        // One pixel further out on each side must already be border. Together with the four checks
        // above, this fixes each edge of the face to the exact pixel.
        EXPECT_NE(backPixel(c.mx - 1, midY), FACE_GREY);
        EXPECT_NE(backPixel(c.width - c.mx, midY), FACE_GREY);
        EXPECT_NE(backPixel(midX, c.my - 1), FACE_GREY);
        EXPECT_NE(backPixel(midX, c.height - c.my), FACE_GREY);
        // The border is pale YELLOW cross-hatching on WHITE.
        const std::vector<COLORREF> border = backPixels(RECT{1, 1, c.mx, c.height - 1});
        EXPECT_GT(countColour(border, HATCH_YELLOW), 0);
        EXPECT_GT(countColour(border, WHITE), 0);
        // The two counts must add up to the whole strip, so neither GROUND nor the face colour
        // shows between the hatch lines.
        EXPECT_EQ(countColour(border, HATCH_YELLOW) + countColour(border, WHITE), static_cast<int>(border.size()));
    }
    // The context is shared by later drawing, so the background mode has to be OPAQUE again once
    // the hatching is done.
    EXPECT_EQ(GetBkMode(dc()), OPAQUE);
}

TEST_F(CardArtworkTest, SelectionFrameIsASquareInsetByAnEighthOfTheWidth) {
    paint(RECT{0, 0, 100, 140}, GROUND);
    // The rectangle is 80 wide, and an eighth of that, 10, is taken off all four sides. The lines
    // therefore run along x = 20 and 80 and y = 20 and 120.
    drawSelectionFrame(dc(), RECT{10, 10, 90, 130});
    for (POINT p : {POINT{20, 20}, POINT{20, 120}, POINT{80, 120}, POINT{80, 20}, POINT{20, 70}, POINT{50, 120},
                    POINT{80, 70}, POINT{50, 20}}) {
        EXPECT_EQ(backPixel(p.x, p.y), BLACK) << p.x << "," << p.y;
    }
    // Neighbours on both sides of a line show that it is one pixel thick. The centre shows that
    // the frame is not filled.
    for (POINT p : {POINT{19, 70}, POINT{21, 70}, POINT{50, 121}, POINT{50, 119}, POINT{50, 70}, POINT{10, 10}}) {
        EXPECT_EQ(backPixel(p.x, p.y), GROUND) << p.x << "," << p.y;
    }
    EXPECT_EQ(GetBkMode(dc()), OPAQUE);
}

TEST_F(CardArtworkTest, HeadphonesAreWhiteShapesWithoutOutlines) {
    paint(RECT{0, 0, 80, 80}, GROUND);
    ArabicGraphics graphics(RECT{0, 0, 72, 72}, LETTER_FORM_ISOLATED);
    HGDIOBJ penBefore = GetCurrentObject(dc(), OBJ_PEN);
    graphics.drawHeadphones(dc());
    // Drawing without outlines must not leave a different pen selected, or later shapes in the
    // same context would change.
    EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), penBefore);
    // a = 9, b = 8: cups (8,36,16,72) and (56,36,64,72), bars (0,0,6,54) and (65,0,72,54), band (0,0,72,4).
    for (POINT p : {POINT{8, 36}, POINT{12, 60}, POINT{60, 50}, POINT{0, 0}, POINT{4, 30}, POINT{65, 30},
                    POINT{70, 52}, POINT{36, 2}, POINT{70, 0}}) {
        EXPECT_EQ(backPixel(p.x, p.y), WHITE) << p.x << "," << p.y;
    }
    // Some of these points lie inside the rectangles listed above, for example (36,3) in the band
    // and (12,71) in a cup. GDI draws a rectangle without a pen one pixel smaller at the right and
    // bottom, so the last column and row stay GROUND.
    for (POINT p : {POINT{36, 30}, POINT{36, 3}, POINT{7, 60}, POINT{2, 60}, POINT{64, 30}, POINT{20, 50},
                    POINT{12, 71}, POINT{71, 30}}) {
        EXPECT_EQ(backPixel(p.x, p.y), GROUND) << p.x << "," << p.y;
    }
}

TEST_F(CardArtworkTest, NothingIsDrawnBeforeTheBrushesOrOnANullContext) {
    EXPECT_FALSE(drawCardBack(nullptr, RECT{0, 0, 50, 70}));
    EXPECT_FALSE(drawFocusedCardBack(nullptr, RECT{0, 0, 50, 70}));
    EXPECT_FALSE(drawCardFace(nullptr, RECT{0, 0, 50, 70}, true, nullptr));
    // From here the context is valid but there are no brushes, so a refusal can only come from the
    // missing brushes.
    resetCardBrushesForTests();
    paint(RECT{0, 0, 60, 80}, GROUND);
    EXPECT_FALSE(drawCardBack(dc(), RECT{0, 0, 50, 70}));
    EXPECT_FALSE(drawFocusedCardBack(dc(), RECT{0, 0, 50, 70}));
    EXPECT_FALSE(drawCardFace(dc(), RECT{0, 0, 50, 70}, false, nullptr));
    EXPECT_FALSE(drawCardFace(dc(), RECT{0, 0, 50, 70}, true, nullptr));
    // Returning false is not enough: all 4800 pixels must be untouched, so no part of a card may
    // be painted before the refusal.
    EXPECT_EQ(countColour(backPixels(RECT{0, 0, 60, 80}), GROUND), 60 * 80);
}

// After the window's destruction deletes the brushes, nothing may draw with the freed
// handles; a new window's creation makes them again.
TEST_F(CardArtworkTest, DeletedBrushesDrawNothingUntilTheyAreMadeAgain) {
    deleteCardBrushes();
    // The getter must give null rather than the old handle, because callers pass its result on as
    // a face brush.
    EXPECT_EQ(getDefaultFaceBrush(), nullptr);
    paint(RECT{0, 0, 60, 80}, GROUND);
    EXPECT_FALSE(drawCardBack(dc(), RECT{0, 0, 50, 70}));
    EXPECT_FALSE(drawCardFace(dc(), RECT{0, 0, 50, 70}, true, nullptr));
    EXPECT_EQ(countColour(backPixels(RECT{0, 0, 60, 80}), GROUND), 60 * 80);

    createCardBrushes();
    ASSERT_NE(getDefaultFaceBrush(), nullptr);
    EXPECT_TRUE(drawCardBack(dc(), RECT{0, 0, 50, 70}));
    EXPECT_EQ(backPixel(25, 35), PANEL_GREY);
}

TEST_F(CardArtworkTest, TheBrushesAreMadeOnce) {
    HBRUSH face = getDefaultFaceBrush();
    ASSERT_NE(face, nullptr);
    // A second call must keep the existing handles. Cards hold on to the brush handle they were
    // given, so replacing it would leave them with a different one from the default.
    createCardBrushes();
    EXPECT_EQ(getDefaultFaceBrush(), face);
    EXPECT_TRUE(drawCardBack(dc(), RECT{0, 0, 50, 70}));
    EXPECT_EQ(backPixel(25, 35), PANEL_GREY);
}

}  // namespace
