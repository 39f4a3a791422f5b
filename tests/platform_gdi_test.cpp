// GDI on our pixel buffers: device contexts and their objects, GDI's pixel rules for
// rectangles, fills, lines, hatches and block copies, the window DC, and the text calls.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/window_dc.h"
#include "platform/host.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"

namespace {

// Draws with GDI calls on small surfaces and checks the resulting pixels, mostly against pictures
// written as strings with one character per pixel. Canvas supplies a memory DC on a grey ground,
// so a pixel that was missed and one that was wrongly touched both show. The drawing tables make a
// new Canvas for each case, so nothing carries over. The window tests draw into a real window's DC
// and also read what the fixture's host was asked to present. The text tests install an engine
// that records its arguments and returns made-up sizes, so no real font is involved.
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF YELLOW = RGB(250, 250, 100);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLUE = RGB(0, 0, 255);

// A memory DC with a bitmap of its own, filled with GREY, deleted with the test.
class Canvas {
public:
    // The bitmap that came with the DC is kept in initial for the destructor. The grey fill
    // matters because a new bitmap is black, the colour of the default pen, and black lines would
    // not show on it.
    Canvas(int width, int height) : width(width), height(height) {
        memoryDc = CreateCompatibleDC(nullptr);
        bitmapHandle = CreateCompatibleBitmap(memoryDc, width, height);
        initial = SelectObject(memoryDc, bitmapHandle);
        fill(GREY);
    }
    // The order matters: a bitmap still selected into a DC cannot be deleted, so the DC first gets
    // its own bitmap back.
    ~Canvas() {
        SelectObject(memoryDc, initial);
        DeleteObject(bitmapHandle);
        DeleteDC(memoryDc);
    }
    // FillRect takes the brush as an argument and does not select it, so the brush can be deleted
    // straight away.
    void fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, width, height};
        FillRect(memoryDc, &all, brush);
        DeleteObject(brush);
    }
    // The surface as rows of characters, one per pixel, by the legend; '?' for other colours.
    std::vector<std::string> picture(const std::map<COLORREF, char>& legend) const {
        // Rows run from top to bottom and characters from left to right, so an expected picture
        // reads like the surface itself.
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                auto found = legend.find(GetPixel(memoryDc, x, y));
                row += found == legend.end() ? '?' : found->second;
            }
            rows.push_back(row);
        }
        return rows;
    }
    HDC dc() const { return memoryDc; }
    HBITMAP bitmap() const { return bitmapHandle; }

private:
    int width;
    int height;
    HDC memoryDc;
    HBITMAP bitmapHandle;
    HGDIOBJ initial;
};

const std::map<COLORREF, char> legend = {
    {GREY, '.'}, {RED, 'R'}, {BLACK, 'K'}, {WHITE, 'W'}, {YELLOW, 'Y'}, {BLUE, 'B'}};

class GdiTest : public PlatformTest {};

TEST_F(GdiTest, NewMemoryDcHasTheDefaults) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBkColor(dc), WHITE);
    EXPECT_EQ(GetTextColor(dc), BLACK);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    // The default font is only required to exist; which font it is stays open.
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), nullptr);
    // The default bitmap is a single pixel, and it is what the first selected bitmap replaces.
    HGDIOBJ defaultBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    ASSERT_NE(defaultBitmap, nullptr);
    // One readable pixel at (0, 0) and none at (1, 0) show that the bitmap is one pixel wide.
    EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(SelectObject(dc, bitmap), defaultBitmap);
    EXPECT_EQ(GetPixel(dc, 3, 3), BLACK);   // a new bitmap is BLACK
    // Selecting the default bitmap again releases the new one, without which the DeleteObject
    // below would fail.
    EXPECT_EQ(SelectObject(dc, defaultBitmap), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    // The first call has ended the handle, so a second one reports failure.
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(GdiTest, SelectObjectReturnsWhatItReplacedOfTheSameKind) {
    Canvas canvas(4, 4);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_NULL, 0, 0);
    HBRUSH brush = CreateSolidBrush(RED);
    HFONT font = CreateFontA(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Serif");
    // Fetched before any font is selected, since it is needed both for the comparison and to put
    // the DC back at the end.
    const HGDIOBJ defaultFont = GetCurrentObject(dc, OBJ_FONT);

    // The kind of the object decides which of the DC's slots is replaced. Each call returns the
    // default of its own kind, although another kind was selected just before.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), defaultFont);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    // Selecting a pen, a brush and a font has left the bitmap in place.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), canvas.bitmap());

    // Selected objects are not deleted; once put back, they are.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // The handle went with the successful delete, so deleting it again fails.
    EXPECT_FALSE(DeleteObject(brush));

    // Unknown handles change nothing.
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));

    // The pen and the font are still selected here and could not be deleted before the DC lets go
    // of them.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, defaultFont);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
}

TEST_F(GdiTest, ABitmapLivesInOneDcAtATime) {
    Canvas canvas(4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    // The refused call returns null and leaves the other DC with its own bitmap, so that DC can be
    // deleted without putting anything back.
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    EXPECT_FALSE(DeleteObject(canvas.bitmap()));   // still selected into the canvas
    DeleteDC(other);
}

TEST_F(GdiTest, StockObjectsSurviveDeleteObject) {
    for (int which : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN}) {
        HGDIOBJ stock = GetStockObject(which);
        ASSERT_NE(stock, nullptr) << which;
        // The result is not checked: what counts is that the same handle comes back afterwards and
        // that the black brush still paints below.
        DeleteObject(stock);
        EXPECT_EQ(GetStockObject(which), stock) << which;
    }
    Canvas canvas(2, 1);
    RECT all{0, 0, 2, 1};
    EXPECT_EQ(FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(canvas.picture(legend), std::vector<std::string>({"KK"}));
}

// A deal at 3840 x 2160 makes its back buffer, about 32 MB, before it deletes the last one
// (resizeBackBuffer): the new one takes the old one's pages, black as a new bitmap is, so
// that after the first deal none takes the page faults of a new mapping (about 8,000; a
// few stay, of the sanitizer's own bookkeeping).
TEST_F(GdiTest, ADealAtASteadySizeTakesTheLastBuffersPages) {
    // At four bytes a pixel this is 33,177,600 bytes, or 8,100 pages of 4 KB.
    constexpr int WIDTH = 3840, HEIGHT = 2160;
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT all{0, 0, WIDTH, HEIGHT};
    // SelectObject returns the bitmap it replaces, so first holds the DC's default bitmap, not the
    // one just made.
    HGDIOBJ first = SelectObject(dc, CreateCompatibleBitmap(dc, WIDTH, HEIGHT));
    // Writing every pixel touches every page, so the faults of the first buffer are taken before
    // counting starts.
    FillRect(dc, &all, white);
    EXPECT_EQ(GetPixel(dc, WIDTH - 1, HEIGHT - 1), WHITE);   // the first deal's, filled in
    rusage before{};
    // RUSAGE_THREAD counts the calling thread only, so faults taken by other threads do not
    // disturb the result.
    getrusage(RUSAGE_THREAD, &before);
    for (int deal = 0; deal < 3; ++deal) {
        HBITMAP next = CreateCompatibleBitmap(dc, WIDTH, HEIGHT);
        ASSERT_NE(next, nullptr);
        // The next bitmap is made while the previous one is still selected. The inner call swaps
        // them and returns the previous one, which can then be deleted because no DC holds it.
        EXPECT_TRUE(DeleteObject(SelectObject(dc, next)));
        // The previous buffer was filled with white, so black at both ends shows that no old
        // contents come through with reused pages.
        EXPECT_EQ(GetPixel(dc, 0, 0), BLACK);
        EXPECT_EQ(GetPixel(dc, WIDTH - 1, HEIGHT - 1), BLACK);
        FillRect(dc, &all, white);
        EXPECT_EQ(GetPixel(dc, WIDTH - 1, HEIGHT - 1), WHITE);
    }
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    // Three deals on fresh mappings would take about 3 x 8,100 = 24,300 minor faults, far above
    // the limit, so even one deal that faults its pages in anew fails the test.
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 800) << "the deals' bitmaps faulted their pages in anew";
    // Putting the default bitmap back frees the last deal's bitmap for deletion.
    DeleteObject(SelectObject(dc, first));
    DeleteDC(dc);
}

TEST_F(GdiTest, CompatibleBitmapOfNoSizeIsNull) {
    // A zero or negative side gives null, and so does a size too large to allocate: 100,000 x
    // 100,000 is 10,000,000,000 pixels, more than a 32-bit count can hold.
    const struct {
        int width, height;
    } cases[] = {{0, 0}, {0, 10}, {10, 0}, {-1, 5}, {5, -1}, {100000, 100000}};
    for (const auto& c : cases) {
        EXPECT_EQ(CreateCompatibleBitmap(nullptr, c.width, c.height), nullptr) << c.width << "x" << c.height;
    }
}

TEST_F(GdiTest, RectangleOutlinesInsideAndLosesTheRightAndBottomEdgeWithoutAPen) {
    // The right and bottom edges are left out, so {1, 1, 7, 5} covers columns 1 to 6 and rows 1 to
    // 4, with the pen on the outermost pixels. Without a pen the fill stops one pixel earlier, at
    // column 5 and row 3. Inverted edges are put in order first. Clipping does not move the
    // outline: for {-3, -2, 3, 3} only the right border at column 2 and the bottom border at row 2
    // are visible.
    const struct {
        const char* name;
        bool nullPen;
        RECT rect;
        std::vector<std::string> picture;
    } cases[] = {
        {"pen", false, {1, 1, 7, 5}, {"........", ".KKKKKK.", ".KRRRRK.", ".KRRRRK.", ".KKKKKK.", "........"}},
        {"null pen", true, {1, 1, 7, 5}, {"........", ".RRRRR..", ".RRRRR..", ".RRRRR..", "........", "........"}},
        {"one pixel wide", false, {2, 1, 3, 4}, {"........", "..K.....", "..K.....", "..K.....", "........", "........"}},
        {"inverted edges", false, {7, 5, 1, 1}, {"........", ".KKKKKK.", ".KRRRRK.", ".KRRRRK.", ".KKKKKK.", "........"}},
        {"partly outside", false, {-3, -2, 3, 3}, {"RRK.....", "RRK.....", "KKK.....", "........", "........", "........"}},
        {"partly outside, null pen", true, {5, 3, 12, 12}, {"........", "........", "........", ".....RRR", ".....RRR", ".....RRR"}},
        {"wholly outside", false, {20, 20, 30, 30}, {"........", "........", "........", "........", "........", "........"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(8, 6);
        HBRUSH brush = CreateSolidBrush(RED);
        HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
        // Null means that the default black pen was kept and nothing has to be put back.
        HGDIOBJ oldPen = c.nullPen ? SelectObject(canvas.dc(), GetStockObject(NULL_PEN)) : nullptr;
        EXPECT_TRUE(Rectangle(canvas.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom)) << c.name;
        EXPECT_EQ(canvas.picture(legend), c.picture) << c.name;
        if (oldPen != nullptr) SelectObject(canvas.dc(), oldPen);
        // The brush is taken out of the DC first, since a selected brush cannot be deleted.
        SelectObject(canvas.dc(), oldBrush);
        DeleteObject(brush);
    }
}

TEST_F(GdiTest, FillRectExcludesRightAndBottom) {
    // The rectangle {1, 1, 4, 3} fills columns 1 to 3 and rows 1 to 2. Inverted edges are not put
    // in order as Rectangle does it: such a rectangle counts as empty.
    const struct {
        const char* name;
        RECT rect;
        std::vector<std::string> picture;
    } cases[] = {
        {"inside", {1, 1, 4, 3}, {"......", ".RRR..", ".RRR..", "......"}},
        {"partly outside", {-2, 2, 2, 9}, {"......", "......", "RR....", "RR...."}},
        {"empty", {3, 1, 3, 3}, {"......", "......", "......", "......"}},
        {"inverted", {4, 3, 1, 1}, {"......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 4);
        HBRUSH brush = CreateSolidBrush(RED);
        // Success is reported even when the rectangle is empty and no pixel changes.
        EXPECT_EQ(FillRect(canvas.dc(), &c.rect, brush), 1) << c.name;
        EXPECT_EQ(canvas.picture(legend), c.picture) << c.name;
        DeleteObject(brush);
    }
}

TEST_F(GdiTest, FillRectReadsSmallBrushValuesAsSystemColours) {
    const COLORREF scrollBar = GetSysColor(COLOR_SCROLLBAR);
    EXPECT_EQ(scrollBar, RGB(200, 200, 200));
    // These greys are 210, 225 and 250 in each channel, so none of them merges with the scroll bar
    // colour's 200.
    for (COLORREF cardColour : {0xD2D2D2u, 0xE1E1E1u, 0xFAFAFAu}) EXPECT_NE(scrollBar, cardColour);

    Canvas canvas(3, 1);
    RECT all{0, 0, 3, 1};
    // A small brush value means a system colour index plus one. The one is needed because
    // COLOR_SCROLLBAR is 0 and would otherwise look like a null brush.
    EXPECT_EQ(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1))), 1);
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), scrollBar);
    // The value 77 would mean index 76, which is no system colour, so the call fails, as it does
    // for a null brush.
    EXPECT_EQ(FillRect(canvas.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(77))), 0);
    EXPECT_EQ(FillRect(canvas.dc(), &all, nullptr), 0);
}

TEST_F(GdiTest, LineToLeavesOutItsEndPointAndMovesThePosition) {
    // A line covers its start but not its end: from x = 1 to x = 5 it draws columns 1 to 4, and
    // backwards from 5 to 1 it draws 5 down to 2. The shallow line rises one row in three columns,
    // with y rounded to the nearest row: x = 0 to 5 gives rows 0, 0, 1, 1, 1, 2. A start outside
    // the surface is clipped without shifting the visible part.
    const struct {
        const char* name;
        POINT from, to;
        std::vector<std::string> picture;
    } cases[] = {
        {"right", {1, 1}, {5, 1}, {"......", ".KKKK.", "......", "......", "......"}},
        {"left", {5, 1}, {1, 1}, {"......", "..KKKK", "......", "......", "......"}},
        {"down", {2, 0}, {2, 3}, {"..K...", "..K...", "..K...", "......", "......"}},
        {"diagonal", {0, 0}, {4, 4}, {"K.....", ".K....", "..K...", "...K..", "......"}},
        {"shallow", {0, 0}, {6, 2}, {"KK....", "..KKK.", ".....K", "......", "......"}},
        {"from outside", {-3, 2}, {3, 2}, {"......", "......", "KKK...", "......", "......"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 5);
        // No case ends at a negative coordinate, so a position that was never written cannot pass
        // for a right one.
        POINT previous{-1, -1};
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y)) << c.name;
        // MoveToEx hands back the position it replaces, which is how the test reads where LineTo
        // left it.
        MoveToEx(canvas.dc(), 0, 0, &previous);
        EXPECT_EQ(previous.x, c.to.x) << c.name;
        EXPECT_EQ(previous.y, c.to.y) << c.name;
        EXPECT_EQ(canvas.picture(legend), c.picture) << c.name;
    }
}

TEST_F(GdiTest, AClosedOutlineOfFourLinesHasEveryCorner) {
    // As a selection frame draws it: each line leaves out its end, which the next one starts with.
    Canvas canvas(6, 5);
    // The four lines draw 2, 3, 2 and 3 pixels: (1,1) to (1,2), (1,3) to (3,3), (4,3) to (4,2),
    // and (4,1) to (2,1). Together these are the ten pixels of the frame, each drawn once.
    MoveToEx(canvas.dc(), 1, 1, nullptr);
    LineTo(canvas.dc(), 1, 3);
    LineTo(canvas.dc(), 4, 3);
    LineTo(canvas.dc(), 4, 1);
    LineTo(canvas.dc(), 1, 1);
    EXPECT_EQ(canvas.picture(legend), std::vector<std::string>({"......", ".KKKK.", ".K..K.", ".KKKK.", "......"}));
}

TEST_F(GdiTest, NullPenLinesDrawNothingButMove) {
    Canvas canvas(4, 1);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // With nothing to draw the call still succeeds, and the position moves to x = 4, one past the
    // last column.
    EXPECT_TRUE(LineTo(canvas.dc(), 4, 0));
    POINT previous{};
    MoveToEx(canvas.dc(), 0, 0, &previous);
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(canvas.picture(legend), std::vector<std::string>({"...."}));
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
}

TEST_F(GdiTest, DiagonalCrossHatchFollowsTheBackgroundMode) {
    // The 8-pixel grid is aligned to the surface: a fill from (3, 2) shows the same pattern
    // there as a fill of the whole surface.
    const struct {
        const char* name;
        int mode;
        COLORREF background;
        RECT rect;
        std::vector<std::string> picture;
    } cases[] = {
        {"opaque", OPAQUE, WHITE, {0, 0, 10, 6},
         {"YWWWWWWWYW", "WYWWWWWYWY", "WWYWWWYWWW", "WWWYWYWWWW", "WWWWYWWWWW", "WWWYWYWWWW"}},
        {"transparent", TRANSPARENT, WHITE, {0, 0, 10, 6},
         {"Y.......Y.", ".Y.....Y.Y", "..Y...Y...", "...Y.Y....", "....Y.....", "...Y.Y...."}},
        {"opaque, BLUE gaps", OPAQUE, BLUE, {0, 0, 10, 6},
         {"YBBBBBBBYB", "BYBBBBBYBY", "BBYBBBYBBB", "BBBYBYBBBB", "BBBBYBBBBB", "BBBYBYBBBB"}},
        {"offset", OPAQUE, WHITE, {3, 2, 10, 6},
         {"..........", "..........", "...WWWYWWW", "...YWYWWWW", "...WYWWWWW", "...YWYWWWW"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(10, 6);
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, YELLOW);
        // Mode and background colour belong to the DC, not to the brush, and must be set before
        // the fill that uses them.
        SetBkMode(canvas.dc(), c.mode);
        SetBkColor(canvas.dc(), c.background);
        EXPECT_EQ(FillRect(canvas.dc(), &c.rect, hatch), 1) << c.name;
        EXPECT_EQ(canvas.picture(legend), c.picture) << c.name;
        DeleteObject(hatch);
    }
}

TEST_F(GdiTest, HatchRepeatsEveryEightPixels) {
    Canvas canvas(24, 24);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, YELLOW);
    RECT all{0, 0, 24, 24};
    FillRect(canvas.dc(), &all, hatch);
    // Stopping at 15 keeps the compared pixel inside the surface: 15 + 8 = 23 is the last row and
    // column.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // ASSERT ends the test at the first difference instead of reporting up to 256 of them.
            ASSERT_EQ(GetPixel(canvas.dc(), x, y), GetPixel(canvas.dc(), x + 8, y + 8)) << x << "," << y;
        }
    }
    DeleteObject(hatch);
}

TEST_F(GdiTest, BitBltReadsNothingOutsideItsSource) {
    // The source is 3 x 2, and only destination pixels with a source pixel behind them are
    // written. With a source offset of (-2, -1), source pixel (0, 0) lands on (2, 1), so columns 2
    // to 4 and rows 1 to 2 turn red. An offset of 3 is already past the last source column and
    // copies nothing, yet the call still succeeds.
    const struct {
        const char* name;
        int x, y, width, height, sourceX, sourceY;
        std::vector<std::string> picture;
    } cases[] = {
        {"larger than the source", 1, 1, 6, 5, 0, 0, {"......", ".RRR..", ".RRR..", "......"}},
        {"source offset before its start", 0, 0, 6, 4, -2, -1, {"......", "..RRR.", "..RRR.", "......"}},
        {"past the destination's edge", 4, 3, 6, 5, 0, 0, {"......", "......", "......", "....RR"}},
        {"source offset past its end", 0, 0, 6, 4, 3, 0, {"......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        Canvas destination(6, 4);
        Canvas source(3, 2);
        source.fill(RED);
        EXPECT_TRUE(BitBlt(destination.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY, SRCCOPY))
            << c.name;
        EXPECT_EQ(destination.picture(legend), c.picture) << c.name;
    }
}

TEST_F(GdiTest, BitBltWithinOneBitmapCopiesOverlappingAreasWhole) {
    Canvas canvas(4, 4);
    for (int y = 0; y < 4; ++y) {
        // Each pixel's colour holds its own coordinates, so a wrong pixel shows where it was
        // copied from.
        for (int x = 0; x < 4; ++x) SetPixel(canvas.dc(), x, y, RGB(x, y, 0));
    }
    // Copied in place from the top left, (1, 1) would take the value of (0, 0) and then pass it on
    // to (2, 2). The expected values hold only if each source pixel is read before it is
    // overwritten.
    EXPECT_TRUE(BitBlt(canvas.dc(), 1, 1, 3, 3, canvas.dc(), 0, 0, SRCCOPY));
    for (int y = 1; y < 4; ++y) {
        for (int x = 1; x < 4; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x, y), RGB(x - 1, y - 1, 0)) << x << "," << y;
    }
}

TEST_F(GdiTest, DrawingNeedsADcWithPixels) {
    RECT rect{0, 0, 2, 2};
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    Canvas canvas(2, 2);
    HDC made = CreateCompatibleDC(nullptr);
    HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    // A null handle and the handle of a deleted DC must fail in the same way.
    for (HDC dc : {static_cast<HDC>(nullptr), deleted}) {
        EXPECT_EQ(FillRect(dc, &rect, brush), 0);
        EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
        EXPECT_FALSE(LineTo(dc, 1, 1));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, canvas.dc(), 0, 0, SRCCOPY));
        // The canvas itself is fine here, so the failure comes from the source alone.
        EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
        EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(dc, 0, 0, RED), CLR_INVALID);
        // Zero can only mean failure, since both background modes have values other than 0.
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    }
    EXPECT_FALSE(BitBlt(made, 0, 0, 2, 2, canvas.dc(), 0, 0, 0x00EE0086));   // only SRCCOPY
    // The canvas was the destination of the failed copies above, and still being grey shows that
    // they wrote nothing.
    EXPECT_EQ(canvas.picture(legend), std::vector<std::string>({"..", ".."}));
    DeleteDC(made);
}

// ---- The window DC ----

LRESULT quietWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Gives each test a 40 x 30 window and one DC that is held for the whole test, across resizes and
// even after the window has gone.
class WindowDcTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = quietWindowProc;
        // The class brush is given as a system colour index plus one, the same form that FillRect
        // accepts.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
        windowClass.lpszClassName = "GdiTestWindow";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, "GdiTestWindow", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 40, 30, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        dc = platform::createWindowDC(window);
        ASSERT_NE(dc, nullptr);
    }
    // The DC is released before the base fixture takes down what it set up.
    void TearDown() override {
        platform::deleteWindowDC(dc);
        PlatformTest::TearDown();
    }
    HWND window = nullptr;
    HDC dc = nullptr;
};

TEST_F(WindowDcTest, ACopyToTheWindowIsPresentedAtOnce) {
    Canvas source(10, 10);
    source.fill(RED);
    // Forgets whatever was presented while the window was being set up, so that the counts below
    // start from zero.
    host.presentations.clear();
    // Ten columns from x = 35 would reach 45, but the window ends at 40. Both the pixels and the
    // presented area stop there.
    EXPECT_TRUE(BitBlt(dc, 35, 5, 10, 10, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(dc, 39, 5), RED);
    EXPECT_EQ(GetPixel(dc, 34, 5), GetSysColor(COLOR_SCROLLBAR));
    ASSERT_EQ(host.presentations.size(), 1u);
    EXPECT_EQ(host.presentations[0].window, window);
    const RECT shown = host.presentations[0].area;   // clipped to the window
    EXPECT_EQ((std::vector<LONG>{shown.left, shown.top, shown.right, shown.bottom}), (std::vector<LONG>{35, 5, 40, 15}));

    // Nothing shown when nothing changed; and without a host the pixels still change.
    RECT outside{50, 50, 60, 60};
    // The rectangle lies wholly beyond the 40 x 30 window, so the count of presentations stays at
    // one.
    FillRect(dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(host.presentations.size(), 1u);
    platform::setWindowHost(nullptr);
    RECT corner{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(GetPixel(dc, 0, 0), BLACK);
    // The host is put back before TearDown runs.
    platform::setWindowHost(&host);
}

TEST_F(WindowDcTest, AHeldWindowDcFollowsAResize) {
    // The DC from SetUp is used on without being fetched again, so it has to pick up the new size
    // by itself.
    platform::setClientSize(window, 80, 60);
    RECT all{0, 0, 80, 60};
    EXPECT_EQ(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(GetPixel(dc, 79, 59), BLACK);
    platform::setClientSize(window, 10, 10);
    // After shrinking to 10 x 10, column 10 is the first one outside.
    EXPECT_EQ(GetPixel(dc, 10, 0), CLR_INVALID);
    // The rectangle is still the 80 x 60 one; it is clipped to the smaller window and the fill
    // succeeds.
    EXPECT_EQ(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    EXPECT_EQ(GetPixel(dc, 9, 9), WHITE);
}

TEST_F(WindowDcTest, BackgroundIsTheClassBrushsSystemColour) {
    RECT all{0, 0, 40, 30};
    // Black first, so that the system colour found below can only come from the background fill.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    platform::fillWindowBackground(window, RECT{5, 5, 10, 10});
    EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(GetPixel(dc, 9, 9), GetSysColor(COLOR_SCROLLBAR));
    // The right edge of the filled rectangle is left out, as with FillRect.
    EXPECT_EQ(GetPixel(dc, 10, 9), BLACK);
}

TEST_F(WindowDcTest, NoBitmapGoesIntoAWindowDcAndAGoneWindowDrawsNothing) {
    Canvas canvas(2, 2);
    // This bitmap is selected nowhere, so the refusal is due to the window DC and not to another
    // DC holding it.
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    DeleteObject(bitmap);
    // The DC handle outlives its window. Drawing through it then reports failure, and TearDown
    // still releases it.
    DestroyWindow(window);
    RECT all{0, 0, 2, 2};
    EXPECT_EQ(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, canvas.dc(), 0, 0, SRCCOPY));
}

// ---- Text ----

// Records what the text calls hand over.
class RecordingTextEngine : public platform::TextEngine {
public:
    // Serves for drawing and measuring alike; a measurement fills in only font and text and leaves
    // the rest empty or zero.
    struct Drawn {
        RECT clip;
        LOGFONTA font;
        std::u16string text;
        RECT rect;
        UINT format;
        COLORREF textColour;
        bool opaque;
        COLORREF background;
    };
    // Everything but the surface is copied, so the records stay valid after the call. Of the
    // surface only the width is kept, enough to tell which one was passed.
    void drawText(const platform::PixelSurface& surface, const RECT& clip, const LOGFONTA& font,
                  const std::u16string& text, const RECT& rect, UINT format, COLORREF textColour,
                  bool opaqueBackground, COLORREF backgroundColour) override {
        drawn.push_back({clip, font, text, rect, format, textColour, opaqueBackground, backgroundColour});
        surfaceWidth = surface.width;
    }
    // Sizes are made up: 10 wide for each UTF-16 unit and 20 high, so three letters measure 30 x
    // 20. The call is recorded even when measuring is switched off and it fails.
    bool measureText(const LOGFONTA& font, const std::u16string& text, SIZE* size) override {
        measured.push_back({{}, font, text, {}, 0, 0, false, 0});
        if (!measuring) return false;
        *size = {static_cast<LONG>(text.size() * 10), 20};
        return true;
    }
    std::vector<std::string> fontFamilies(int charSet) override {
        askedCharSet = charSet;
        return families;
    }
    std::vector<Drawn> drawn;
    std::vector<Drawn> measured;
    bool measuring = true;
    int surfaceWidth = 0;
    // Starts at -1, which no character set has, so a test can tell that the engine was really
    // asked.
    int askedCharSet = -1;
    std::vector<std::string> families;
};

class GdiTextTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The engine is handed over by address, so tests can change its fields and read its
        // records while it is in use.
        platform::setTextEngine(&engine);
    }
    RecordingTextEngine engine;
};

TEST_F(GdiTextTest, CreateFontKeepsTheWholeRequest) {
    // The face name field has 32 characters including the closing NUL, so 31 of the 40 are kept. A
    // null name becomes an empty one.
    const std::string longFace(40, 'x');
    const struct {
        const char* face;
        std::string expected;
    } faces[] = {{"Times New Roman", "Times New Roman"}, {longFace.c_str(), std::string(31, 'x')}, {nullptr, ""}};
    for (const auto& f : faces) {
        HFONT font = CreateFontA(102, 24, 1, 2, FW_NORMAL, 1, 1, 1, ARABIC_CHARSET, 3, 2, ANTIALIASED_QUALITY,
                                 FF_ROMAN | DEFAULT_PITCH, f.face);
        LOGFONTA request{};
        ASSERT_EQ(GetObjectA(font, sizeof request, &request), static_cast<int>(sizeof request));
        EXPECT_EQ(request.lfHeight, 102);
        EXPECT_EQ(request.lfWidth, 24);
        EXPECT_EQ(request.lfEscapement, 1);
        EXPECT_EQ(request.lfOrientation, 2);
        EXPECT_EQ(request.lfWeight, FW_NORMAL);
        // Each of the three flags was requested as 1, so only all three together give 3.
        EXPECT_EQ(request.lfItalic + request.lfUnderline + request.lfStrikeOut, 3);
        EXPECT_EQ(request.lfCharSet, ARABIC_CHARSET);
        EXPECT_EQ(request.lfOutPrecision, 3);
        EXPECT_EQ(request.lfClipPrecision, 2);
        EXPECT_EQ(request.lfQuality, ANTIALIASED_QUALITY);
        // DEFAULT_PITCH is 0 and adds nothing to the family bits.
        EXPECT_EQ(request.lfPitchAndFamily, FF_ROMAN);
        EXPECT_EQ(std::string(request.lfFaceName), f.expected);
        DeleteObject(font);
    }
}

TEST_F(GdiTextTest, DrawTextHandsTheDcsFontColoursAndRectToTheEngine) {
    Canvas canvas(100, 50);
    HFONT font = CreateFontA(30, 10, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, 0, 0, 4, 0, "Amiri");
    HGDIOBJ previous = SelectObject(canvas.dc(), font);
    SetTextColor(canvas.dc(), WHITE);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // Larger than the 100 x 50 canvas on purpose: the engine must get the full rectangle to centre
    // in, and the cut one, {10, 20, 100, 50}, only as the clip.
    RECT rect{10, 20, 150, 60};
    const char16_t letter[] = {1576, 1600, 0};
    // The result is the height of the text, the 20 that the recording engine reports.
    EXPECT_EQ(DrawTextW(canvas.dc(), letter, 2, &rect, DT_CENTER), 20);
    EXPECT_EQ(DrawTextW(canvas.dc(), letter, -1, &rect, DT_CENTER), 20);   // up to the NUL
    ASSERT_EQ(engine.drawn.size(), 2u);
    for (const RecordingTextEngine::Drawn& d : engine.drawn) {
        EXPECT_EQ(d.text, std::u16string(u"\u0628\u0640"));
        EXPECT_EQ(d.font.lfHeight, 30);
        EXPECT_EQ(std::string(d.font.lfFaceName), "Amiri");
        EXPECT_EQ(d.format, DT_CENTER);
        EXPECT_EQ(d.textColour, WHITE);
        EXPECT_FALSE(d.opaque);
        EXPECT_EQ((std::vector<LONG>{d.rect.left, d.rect.top, d.rect.right, d.rect.bottom}),
                  (std::vector<LONG>{10, 20, 150, 60}));
        // Clipped to the rectangle and to the DC's pixels.
        EXPECT_EQ((std::vector<LONG>{d.clip.left, d.clip.top, d.clip.right, d.clip.bottom}),
                  (std::vector<LONG>{10, 20, 100, 50}));
    }
    EXPECT_EQ(engine.surfaceWidth, 100);
    SelectObject(canvas.dc(), previous);
    DeleteObject(font);
}

TEST_F(GdiTextTest, NarrowTextIsUtf8) {
    Canvas canvas(10, 10);
    RECT rect{0, 0, 10, 10};
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Score : \xC3\xA9", -1, &size));
    // Ten bytes are the nine of "Good work" and the first of the two bytes that follow, so the
    // last character arrives incomplete and is replaced.
    DrawTextA(canvas.dc(), "Good work\xC3\xA9", 10, &rect, DT_CENTER | DT_INTERNAL);   // the length counts bytes
    ASSERT_EQ(engine.measured.size(), 2u);   // the extent, then the height of the drawn text
    EXPECT_EQ(engine.measured[0].text, std::u16string(u"Score : \u00E9"));
    EXPECT_EQ(size.cx, 90);   // nine characters in ten bytes
    ASSERT_EQ(engine.drawn.size(), 1u);
    EXPECT_EQ(engine.drawn[0].text, std::u16string(u"Good work\uFFFD"));   // the character cut in two
    EXPECT_EQ(engine.drawn[0].format, static_cast<UINT>(DT_CENTER | DT_INTERNAL));
    EXPECT_TRUE(engine.drawn[0].opaque);   // the DC's default mode

    // Each byte that cannot be part of a valid character becomes a U+FFFD of its own: two for the
    // overlong form, three for the written-out surrogate. Decoding then goes on with the next
    // byte, so the valid letters around it survive.
    const struct {
        const char* narrow;
        std::u16string wide;
    } cases[] = {
        {"\xD8\xA8\xD8\xA7\xD8\xA1", u"\u0628\u0627\u0621"},          // two-byte Arabic letters
        {"\xE2\x80\x8F!", u"\u200F!"},                            // three bytes
        {"\xF0\x9F\x98\x80", u"\U0001F600"},                      // four bytes: a surrogate pair
        {"a\xFF" "b", u"a\uFFFDb"},                               // never a UTF-8 byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                            // an overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                  // a surrogate written out
        {"\xE9t\xE9", u"\uFFFDt\uFFFD"},                          // Latin-1 is not read as such
    };
    for (const auto& c : cases) {
        // Cleared so that entry 0 is the text of this case.
        engine.drawn.clear();
        DrawTextA(canvas.dc(), c.narrow, -1, &rect, DT_CENTER);
        ASSERT_EQ(engine.drawn.size(), 1u);
        EXPECT_EQ(engine.drawn[0].text, c.wide) << c.narrow;
    }
}

TEST_F(GdiTextTest, WithoutAnEngineTextDrawsNothingAndMeasuringFails) {
    Canvas canvas(10, 10);
    RECT rect{0, 0, 10, 10};
    SIZE size{7, 7};
    // First an engine that is present but cannot measure, then no engine at all; the extent call
    // fails either way.
    engine.measuring = false;
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "abc", 3, &size));
    platform::setTextEngine(nullptr);
    EXPECT_EQ(DrawTextA(canvas.dc(), "abc", 3, &rect, DT_CENTER), 0);
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), "abc", 3, &size));
    EXPECT_TRUE(engine.drawn.empty());
}

// The callback is a plain function and cannot capture, so it leaves the names it saw here for the
// test to read.
std::vector<std::string> enumerated;
// The LOGFONTA is the first member of an ENUMLOGFONTEXA, which makes the cast valid. Returning 0
// ends the enumeration and any other value continues it.
int stopAtC(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM value) {
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    enumerated.push_back(full->elfLogFont.lfFaceName);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(font->lfCharSet, ARABIC_CHARSET);
    return std::string(font->lfFaceName) == "C" ? 0 : 5;
}

TEST_F(GdiTextTest, EnumFontFamiliesCallsBackPerFamilyUntilToldToStop) {
    // The result is what the callback returned last: 5 after a full run, 0 when "C" stopped it
    // before "D". With no families the callback never runs and the result is 0. Long names are cut
    // to 31 characters, as in CreateFontA.
    const struct {
        std::vector<std::string> families;
        std::vector<std::string> seen;
        int result;
    } cases[] = {
        {{"A", std::string(40, 'L'), "B"}, {"A", std::string(31, 'L'), "B"}, 5},
        {{"A", "C", "D"}, {"A", "C"}, 0},
        {{}, {}, 0},
    };
    for (const auto& c : cases) {
        engine.families = c.families;
        enumerated.clear();
        LOGFONTA request{};
        request.lfCharSet = ARABIC_CHARSET;
        EXPECT_EQ(EnumFontFamiliesExA(nullptr, &request, stopAtC, 77, 0), c.result);
        EXPECT_EQ(enumerated, c.seen);
        // The requested character set reaches the engine even when it has no families to offer.
        EXPECT_EQ(engine.askedCharSet, static_cast<int>(ARABIC_CHARSET));
    }
}

}  // namespace
