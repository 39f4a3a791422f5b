// Drawing at a scale (a window on a high-density screen): logical edges to device edges by
// one rule, strokes of one width, text at the device pixels' own size, copies in device
// pixels, and a bitmap made for a window drawn again when the window's scale changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cards/card_artwork.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"

namespace {

using platform::PixelScale;
using platform::PixelSurface;

constexpr COLORREF BACKGROUND = RGB(200, 200, 200);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF YELLOW = RGB(250, 250, 100);

// The ratios of the screens learners have, and some odder ones.
const PixelScale SCALES[] = {{5, 4}, {4, 3}, {3, 2}, {7, 4}, {2, 1}, {9, 4}, {5, 2}, {3, 1}};

std::string nameOf(const PixelScale& scale) {
    return std::to_string(scale.numerator) + "/" + std::to_string(scale.denominator);
}

LRESULT quietWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

uint32_t pixelOf(COLORREF colour) {
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

uint32_t at(const PixelSurface& surface, int64_t x, int64_t y) {
    return surface.pixels[static_cast<size_t>(y) * static_cast<size_t>(surface.stride) + static_cast<size_t>(x)];
}

std::vector<uint32_t> pixelsOf(const PixelSurface& surface) {
    std::vector<uint32_t> copy;
    for (int y = 0; y < surface.height; ++y) {
        copy.insert(copy.end(), surface.pixels + y * surface.stride, surface.pixels + y * surface.stride + surface.width);
    }
    return copy;
}

// A window of the test host at a scale, and a back buffer made compatible with its DC, as
// the game makes one: the bitmap follows the window's scale.
class ScaledWindow {
public:
    ScaledWindow(TestWindowHost& host, PixelScale scale, int width, int height) : width(width), height(height) {
        host.scale = scale;
        window = CreateWindowExA(0, "ScaleTestWindow", "Test", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        host.scale = {};
        windowDc = GetDC(window);
        backBuffer = CreateCompatibleDC(windowDc);
        bitmap = CreateCompatibleBitmap(windowDc, width, height);
        initial = SelectObject(backBuffer, bitmap);
        HBRUSH background = CreateSolidBrush(BACKGROUND);
        const RECT all{0, 0, width, height};
        FillRect(backBuffer, &all, background);
        DeleteObject(background);
    }
    ~ScaledWindow() {
        SelectObject(backBuffer, initial);
        DeleteObject(bitmap);
        DeleteDC(backBuffer);
        ReleaseDC(window, windowDc);
        DestroyWindow(window);
    }
    PixelSurface backPixels() const {
        return platform::gdi::findAs<platform::gdi::Bitmap>(bitmap, platform::gdi::Kind::Bitmap)->surface();
    }
    const platform::gdi::DrawingRecord& record() const {
        return platform::gdi::findAs<platform::gdi::Bitmap>(bitmap, platform::gdi::Kind::Bitmap)->calls;
    }
    void present() const { BitBlt(windowDc, 0, 0, width, height, backBuffer, 0, 0, SRCCOPY); }

    int width;
    int height;
    HWND window = nullptr;
    HDC windowDc = nullptr;
    HDC backBuffer = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ initial = nullptr;
};

class DrawingScaleTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = quietWindowProc;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
        windowClass.lpszClassName = "ScaleTestWindow";
        RegisterClassExA(&windowClass);
    }
    std::unique_ptr<ScaledWindow> windowAt(PixelScale scale, int width = 120, int height = 90) {
        return std::make_unique<ScaledWindow>(host, scale, width, height);
    }
    static void fill(HDC dc, const RECT& rect, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
};

// The runs of one colour along a row of device pixels, from x0 to x1: (colour, length).
std::vector<std::pair<uint32_t, int64_t>> runsOf(const PixelSurface& surface, int64_t y, int64_t x0, int64_t x1) {
    std::vector<std::pair<uint32_t, int64_t>> runs;
    for (int64_t x = x0; x < x1; ++x) {
        const uint32_t pixel = at(surface, x, y);
        if (!runs.empty() && runs.back().first == pixel) ++runs.back().second;
        else runs.push_back({pixel, 1});
    }
    return runs;
}

TEST(PixelScaleTest, ADevicePixelRatioBecomesTheFractionItIs) {
    const struct {
        double ratio;
        PixelScale scale;
    } cases[] = {{1.0, {1, 1}}, {1.25, {5, 4}}, {1.5, {3, 2}}, {1.75, {7, 4}}, {2.0, {2, 1}}, {4.0 / 3.0, {4, 3}},
                 {1.1, {11, 10}}, {2.5, {5, 2}}, {0.5, {1, 1}}, {std::nan(""), {1, 1}}, {1.0 + 1.0 / 1999, {1001, 1000}}};
    for (const auto& c : cases) {
        const PixelScale scale = platform::pixelScaleOf(c.ratio);
        EXPECT_EQ(scale, c.scale) << c.ratio << " became " << nameOf(scale);
    }
}

// Rectangles side by side, of every width from 1 to 9 logical pixels, filled in turn red
// and blue: at every scale each keeps a run of its own in device pixels, none lost to an
// overlap and no gap between, each as wide as its logical width at the scale, to a pixel.
TEST_F(DrawingScaleTest, NeighbouringFillsMeetEdgeToEdgeAtEveryScale) {
    for (const PixelScale& scale : SCALES) {
        SCOPED_TRACE(nameOf(scale));
        std::vector<RECT> rects;
        int left = 3;
        for (int round = 0; round < 3; ++round) {
            for (int width = 1; width <= 9; ++width) {
                rects.push_back({left, 0, left + width, 20});
                left += width;
            }
        }
        const auto shown = windowAt(scale, left + 3, 20);
        for (size_t i = 0; i < rects.size(); ++i) fill(shown->backBuffer, rects[i], i % 2 == 0 ? RED : BLUE);
        const PixelSurface pixels = shown->backPixels();
        const auto runs =
            runsOf(pixels, pixels.height / 2, scale.toDevice(rects.front().left), scale.toDevice(rects.back().right));
        ASSERT_EQ(runs.size(), rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(runs[i].first, pixelOf(i % 2 == 0 ? RED : BLUE));
            const double wanted = (rects[i].right - rects[i].left) * scale.ratio();
            EXPECT_LT(std::fabs(static_cast<double>(runs[i].second) - wanted), 1.0) << "rectangle " << i;
        }
    }
}

// The width of the black run starting at (x, y) and going in direction (dx, dy).
int64_t blackRun(const PixelSurface& surface, int64_t x, int64_t y, int dx, int dy) {
    int64_t length = 0;
    while (x >= 0 && y >= 0 && x < surface.width && y < surface.height && at(surface, x, y) == 0) {
        ++length;
        x += dx;
        y += dy;
    }
    return length;
}

// Cards at many offsets and of the sizes a board lays out: each outline (and the inner one of
// a back) and each selection frame line is the same width on all four sides of every card,
// the ratio rounded.
TEST_F(DrawingScaleTest, EveryOutlineAndLineIsOneStrokeWide) {
    createCardBrushes();
    for (const PixelScale& scale : SCALES) {
        SCOPED_TRACE(nameOf(scale));
        const auto shown = windowAt(scale, 640, 100);
        std::set<int64_t> widths;
        for (int i = 0; i < 12; ++i) {
            const RECT card{3 + 51 * i, 5 + i % 3, 3 + 51 * i + 40 + i % 7, 5 + i % 3 + 48 + i % 9};
            i % 2 == 0 ? drawCardBack(shown->backBuffer, card) : drawCardFace(shown->backBuffer, card, false, nullptr);
            if (i % 2 != 0) drawSelectionFrame(shown->backBuffer, card);
            const PixelSurface pixels = shown->backPixels();
            const int64_t left = scale.toDevice(card.left), right = scale.toDevice(card.right) - 1;
            const int64_t top = scale.toDevice(card.top), bottom = scale.toDevice(card.bottom) - 1;
            const int64_t middleX = (left + right) / 2, middleY = (top + bottom) / 2;
            for (int64_t width : {blackRun(pixels, left, middleY, 1, 0), blackRun(pixels, right, middleY, -1, 0),
                                  blackRun(pixels, middleX, top, 0, 1), blackRun(pixels, middleX, bottom, 0, -1)}) {
                widths.insert(width);
            }
            if (i % 2 == 0) {
                const int64_t innerLeft = scale.toDevice(card.left + 4);
                widths.insert(blackRun(pixels, innerLeft, middleY, 1, 0));
            } else {
                // The frame's left line: inset by an eighth of the card's width.
                const int64_t frameLeft = scale.toDevice(card.left + (card.right - card.left) / 8);
                widths.insert(blackRun(pixels, frameLeft, middleY, 1, 0));
            }
        }
        EXPECT_EQ(widths, std::set<int64_t>{scale.strokeWidth()});
    }
    deleteCardBrushes();
}

// At a scale of 2 every rectangle and straight line is the picture at 1 doubled, pixel for
// pixel: the same shapes in the same places, only finer.
TEST_F(DrawingScaleTest, AtTwoTheCardArtworkIsThePictureAtOneDoubled) {
    createCardBrushes();
    const auto single = windowAt({1, 1});
    const auto doubled = windowAt({2, 1});
    for (const ScaledWindow* shown : {single.get(), doubled.get()}) {
        drawCardBack(shown->backBuffer, {4, 4, 30, 40});
        drawFocusedCardBack(shown->backBuffer, {33, 4, 59, 40});
        drawCardFace(shown->backBuffer, {62, 4, 88, 40}, false, nullptr);
        drawSelectionFrame(shown->backBuffer, {62, 4, 88, 40});
        drawCardFace(shown->backBuffer, {91, 4, 117, 40}, false, nullptr);
        drawSelectionFrame(shown->backBuffer, {91, 4, 117, 40});
    }
    const PixelSurface one = single->backPixels();
    const PixelSurface two = doubled->backPixels();
    ASSERT_EQ(two.width, 2 * one.width);
    ASSERT_EQ(two.height, 2 * one.height);
    int differences = 0;
    for (int y = 0; y < two.height; ++y) {
        for (int x = 0; x < two.width; ++x) differences += at(two, x, y) != at(one, x / 2, y / 2);
    }
    EXPECT_EQ(differences, 0);
    deleteCardBrushes();
}

// The speaking card's hatch keeps its look at a scale: lines as far apart as at 1, in
// logical pixels, and a stroke wide, not the pattern of 1 packed tighter.
TEST_F(DrawingScaleTest, AHatchKeepsItsSpacingAndGrowsItsLines) {
    for (const PixelScale& scale : {PixelScale{3, 2}, PixelScale{2, 1}}) {
        SCOPED_TRACE(nameOf(scale));
        const auto shown = windowAt(scale);
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, YELLOW);
        const RECT all{0, 0, shown->width, shown->height};
        FillRect(shown->backBuffer, &all, hatch);
        DeleteObject(hatch);
        const PixelSurface pixels = shown->backPixels();
        // Along a row where the falling and the rising lines lie apart: two runs of yellow
        // a stroke wide in every eight logical pixels.
        const auto runs = runsOf(pixels, 44, 0, pixels.width);
        int64_t yellowRuns = 0;
        std::set<int64_t> lengths;
        for (const auto& [colour, length] : runs) {
            if (colour != pixelOf(YELLOW)) continue;
            ++yellowRuns;
            lengths.insert(length);
        }
        const double expectedRuns = 2.0 * shown->width / 8;
        EXPECT_LT(std::fabs(static_cast<double>(yellowRuns) - expectedRuns), 2.0);
        EXPECT_EQ(lengths, std::set<int64_t>{scale.strokeWidth()});
    }
}

// What the game does to a back buffer, at random: fills, outlined and plain rectangles in
// solid and hatched brushes over opaque and transparent backgrounds, lines, single pixels
// and letters, much of it over what was drawn before.
void drawAtRandom(HDC dc, unsigned seed, int width, int height) {
    std::mt19937 random(seed);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    const COLORREF colours[] = {RED, BLUE, BLACK, YELLOW, BACKGROUND};
    HBRUSH brushes[] = {CreateSolidBrush(RED), CreateSolidBrush(BLUE), CreateHatchBrush(HS_DIAGCROSS, YELLOW),
                        static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))};
    HPEN pens[] = {static_cast<HPEN>(GetStockObject(BLACK_PEN)), CreatePen(PS_NULL, 0, 0),
                   CreatePen(PS_SOLID, 1, BLUE)};
    HFONT font = CreateFontA(30, 10, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, nullptr);
    HGDIOBJ previousFont = SelectObject(dc, font);
    for (int step = 0; step < 400; ++step) {
        const int left = pick(width + 20) - 10, top = pick(height + 20) - 10;
        const RECT rect{left, top, left + pick(40), top + pick(40)};
        SetBkMode(dc, pick(2) == 0 ? OPAQUE : TRANSPARENT);
        switch (pick(6)) {
            case 0: FillRect(dc, &rect, brushes[pick(3)]); break;
            case 1:
            case 2: {
                HGDIOBJ previousBrush = SelectObject(dc, brushes[pick(4)]);
                HGDIOBJ previousPen = SelectObject(dc, pens[pick(3)]);
                Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
                SelectObject(dc, previousPen);
                SelectObject(dc, previousBrush);
                break;
            }
            case 3:
                MoveToEx(dc, rect.left, rect.top, nullptr);
                LineTo(dc, pick(2) == 0 ? rect.left : rect.right, rect.bottom);
                break;
            case 4: SetPixel(dc, left, top, colours[pick(5)]); break;
            default: {
                const WCHAR letter[] = {static_cast<WCHAR>(0x0628 + pick(20))};
                RECT area{rect.left, rect.top, rect.left + 40, rect.top + 40};
                SetTextColor(dc, colours[pick(4)]);
                DrawTextW(dc, letter, 1, &area, DT_CENTER);
                break;
            }
        }
    }
    SelectObject(dc, previousFont);
    DeleteObject(font);
    for (int i = 0; i < 3; ++i) DeleteObject(brushes[i]);
    for (int i = 1; i < 3; ++i) DeleteObject(pens[i]);
}

// Lines, each then painted over by a fill of its own logical row or column: at a scale whose
// stroke is wider than some logical pixels, part of the line still shows beside the fill.
void drawLinesUnderFills(HDC dc) {
    HBRUSH brush = CreateSolidBrush(BLUE);
    for (int at = 3; at < 9; ++at) {
        MoveToEx(dc, 2, at * 5, nullptr);
        LineTo(dc, 40, at * 5);
        const RECT row{0, at * 5, 45, at * 5 + 1};
        FillRect(dc, &row, brush);
        MoveToEx(dc, 50 + at * 5, 2, nullptr);
        LineTo(dc, 50 + at * 5, 40);
        const RECT column{50 + at * 5, 0, 50 + at * 5 + 1, 45};
        FillRect(dc, &column, brush);
    }
    DeleteObject(brush);
}

// A window moved to a screen of another ratio: its back buffer, drawn at the old scale, is
// drawn again at the new one, and holds what a back buffer drawn there from the start holds.
TEST_F(DrawingScaleTest, ABackBufferDrawnAgainAtANewScaleIsTheOneDrawnThereFromTheStart) {
    const struct {
        PixelScale from, to;
    } changes[] = {{{1, 1}, {2, 1}}, {{1, 1}, {3, 2}}, {{2, 1}, {5, 4}}, {{3, 2}, {1, 1}}};
    unsigned seed = 1;
    for (const auto& change : changes) {
        SCOPED_TRACE(nameOf(change.from) + " to " + nameOf(change.to));
        const auto moved = windowAt(change.from);
        const auto there = windowAt(change.to);
        for (const ScaledWindow* shown : {moved.get(), there.get()}) {
            drawLinesUnderFills(shown->backBuffer);
            drawAtRandom(shown->backBuffer, seed, shown->width, shown->height);
        }
        ++seed;
        platform::setWindowScale(moved->window, change.to);
        ASSERT_TRUE(moved->record().complete());
        EXPECT_EQ(pixelsOf(moved->backPixels()), pixelsOf(there->backPixels()));
    }
}

// A long game redraws its cards again and again; what each drawing paints over is dropped
// from the record, so that it holds little more than one drawing of the board.
TEST_F(DrawingScaleTest, ARedrawnBoardIsRecordedOnce) {
    createCardBrushes();
    const auto shown = windowAt({1, 1}, 400, 100);
    auto card = [](int i) { return RECT{4 + 30 * (i % 12), 4 + 45 * (i / 12), 30 + 30 * (i % 12), 45 + 45 * (i / 12)}; };
    for (int i = 0; i < 24; ++i) drawCardBack(shown->backBuffer, card(i));
    const size_t dealt = shown->record().size();
    HFONT font = CreateFontA(30, 10, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, nullptr);
    HGDIOBJ previous = SelectObject(shown->backBuffer, font);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 24; ++i) {
            RECT face = card(i);
            drawCardFace(shown->backBuffer, face, round % 3 == 0, nullptr);
            const WCHAR letter[] = {static_cast<WCHAR>(0x0628 + i)};
            DrawTextW(shown->backBuffer, letter, 1, &face, DT_CENTER);
            drawSelectionFrame(shown->backBuffer, face);
            drawFocusedCardBack(shown->backBuffer, card(i));
            drawCardBack(shown->backBuffer, card(i));
        }
    }
    SelectObject(shown->backBuffer, previous);
    DeleteObject(font);
    // Past its limit, a record that dropped nothing would have given up.
    ASSERT_TRUE(shown->record().complete());
    EXPECT_LE(shown->record().size(), std::max(2 * dealt, platform::gdi::DrawingRecord::FIRST_DROP));
    deleteCardBrushes();
}

// A block copied into a back buffer cannot be drawn again: at the new scale the buffer's old
// pixels are scaled, each new pixel taking the old one under its centre.
TEST_F(DrawingScaleTest, ABackBufferCopiedIntoIsScaledAtANewScale) {
    const auto moved = windowAt({1, 1});
    drawAtRandom(moved->backBuffer, 7, moved->width, moved->height);
    const auto other = windowAt({1, 1});
    fill(other->backBuffer, {0, 0, 20, 20}, BLUE);
    BitBlt(moved->backBuffer, 10, 10, 20, 20, other->backBuffer, 0, 0, SRCCOPY);
    const std::vector<uint32_t> before = pixelsOf(moved->backPixels());
    platform::setWindowScale(moved->window, {2, 1});
    const PixelSurface after = moved->backPixels();
    ASSERT_EQ(after.width, 2 * moved->width);
    int differences = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            differences += at(after, x, y) != before[static_cast<size_t>(y / 2) * moved->width + x / 2];
        }
    }
    EXPECT_EQ(differences, 0);
}

// After the change the window shows its back buffer at the new scale at once, is sent to the
// screen whole, and waits for the program's paint; its next copy of the unchanged buffer
// finds nothing new to show.
TEST_F(DrawingScaleTest, AWindowOfANewScaleShowsItsBackBufferAtOnceAndIsPaintedAgain) {
    const auto shown = windowAt({1, 1});
    drawAtRandom(shown->backBuffer, 3, shown->width, shown->height);
    shown->present();
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    host.presentations.clear();
    platform::setWindowScale(shown->window, {3, 2});
    EXPECT_EQ(pixelsOf(platform::windowPixels(shown->window)), pixelsOf(shown->backPixels()));
    ASSERT_FALSE(host.presentations.empty());
    const RECT whole = host.presentations.back().area;
    EXPECT_EQ((std::vector<LONG>{whole.left, whole.top, whole.right, whole.bottom}),
              (std::vector<LONG>{0, 0, 180, 135}));
    ASSERT_TRUE(PeekMessageA(&msg, shown->window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    host.presentations.clear();
    shown->present();
    EXPECT_TRUE(host.presentations.empty() || host.presentations[0].changed.empty());
}

// Copies of every shape from a back buffer to a window at a scale: the window holds what a
// plain copy gives, and every device pixel that changed lies in what was presented.
TEST_F(DrawingScaleTest, CopiesToAWindowAtAScaleShowEveryPixelThatChanged) {
    const PixelScale scale{3, 2};
    const auto shown = windowAt(scale);
    const auto reference = windowAt(scale);
    fill(reference->backBuffer, {0, 0, reference->width, reference->height}, GetSysColor(COLOR_SCROLLBAR));
    std::mt19937 random(11);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (int step = 0; step < 200; ++step) {
        const RECT rect{pick(120), pick(90), pick(120), pick(90)};
        fill(shown->backBuffer, rect, step % 3 == 0 ? RED : BLUE);
        const int x = pick(60), y = pick(50), width = pick(120), height = pick(90);
        const std::vector<uint32_t> before = pixelsOf(platform::windowPixels(shown->window));
        host.presentations.clear();
        BitBlt(shown->windowDc, x, y, width, height, shown->backBuffer, x, y, SRCCOPY);
        BitBlt(reference->backBuffer, x, y, width, height, shown->backBuffer, x, y, SRCCOPY);
        const PixelSurface window = platform::windowPixels(shown->window);
        const std::vector<uint32_t> after = pixelsOf(window);
        ASSERT_EQ(after, pixelsOf(reference->backPixels())) << "at step " << step;
        for (int py = 0; py < window.height; ++py) {
            for (int px = 0; px < window.width; ++px) {
                const size_t i = static_cast<size_t>(py) * window.width + px;
                if (before[i] == after[i]) continue;
                ASSERT_FALSE(host.presentations.empty());
                const auto& changed = host.presentations[0].changed;
                ASSERT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const RECT& r) {
                    return px >= r.left && px < r.right && py >= r.top && py < r.bottom;
                })) << "pixel " << px << "," << py << " changed but was not presented";
            }
        }
    }
}

// A letter drawn at 2 is drawn at the device pixels' size: its edges fall between the
// pixels of 1 (a 2 x 2 block of more than one colour), where the letter at 1 doubled would
// fill every block with one; and it stands where the letter at 1 stands.
TEST_F(DrawingScaleTest, ALetterAtTwoIsDrawnAtTheDevicePixelsSizeInItsPlace) {
    const auto single = windowAt({1, 1});
    const auto doubled = windowAt({2, 1});
    for (const ScaledWindow* shown : {single.get(), doubled.get()}) {
        HFONT font = CreateFontA(60, 20, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, nullptr);
        HGDIOBJ previous = SelectObject(shown->backBuffer, font);
        SetBkMode(shown->backBuffer, TRANSPARENT);
        const WCHAR letter[] = {0x0639};   // ain
        RECT area{20, 10, 100, 80};
        DrawTextW(shown->backBuffer, letter, 1, &area, DT_CENTER);
        SelectObject(shown->backBuffer, previous);
        DeleteObject(font);
    }
    const PixelSurface one = single->backPixels();
    const PixelSurface two = doubled->backPixels();
    // The ink's box: pixels darker than the background.
    auto inkBox = [](const PixelSurface& surface) {
        RECT box{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                if ((at(surface, x, y) & 0xFF) >= 150) continue;
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    };
    const RECT inkOne = inkBox(one);
    const RECT inkTwo = inkBox(two);
    ASSERT_LT(inkOne.left, inkOne.right) << "no letter drawn at 1";
    for (auto [edgeOne, edgeTwo] : {std::pair{inkOne.left, inkTwo.left}, std::pair{inkOne.top, inkTwo.top},
                                     std::pair{inkOne.right, inkTwo.right}, std::pair{inkOne.bottom, inkTwo.bottom}}) {
        EXPECT_LE(std::abs(2 * edgeOne - edgeTwo), 4) << "the letter at 2 is not where it is at 1";
    }
    int mixedBlocks = 0, inkedBlocks = 0;
    for (int y = inkTwo.top & ~1; y + 1 < inkTwo.bottom; y += 2) {
        for (int x = inkTwo.left & ~1; x + 1 < inkTwo.right; x += 2) {
            const uint32_t corner = at(two, x, y);
            const bool mixed = at(two, x + 1, y) != corner || at(two, x, y + 1) != corner || at(two, x + 1, y + 1) != corner;
            inkedBlocks += corner != pixelOf(BACKGROUND);
            mixedBlocks += mixed;
        }
    }
    EXPECT_GT(mixedBlocks * 10, inkedBlocks) << mixedBlocks << " of " << inkedBlocks << " blocks";
}

}  // namespace
