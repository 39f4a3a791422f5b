// Copies from a bitmap to a window: the pixels of a plain copy, and only what changed handed to the host to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/host.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"

namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr COLORREF PALETTE[] = {RGB(200, 200, 200), RGB(255, 0, 0), RGB(0, 0, 0), RGB(250, 250, 100)};

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<uint32_t> pixelsOf(const platform::PixelSurface& surface) {
    std::vector<uint32_t> copy;
    for (int y = 0; y < surface.height; ++y) {
        copy.insert(copy.end(), surface.pixels + y * surface.stride, surface.pixels + y * surface.stride + surface.width);
    }
    return copy;
}

bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A window whose copies go through BitBlt, a back buffer to copy from, and a reference: a
// bitmap of the window's size that gets the same calls as plain memory-to-memory copies,
// which compare nothing. The window's class has the game's background, or none (a resize
// then leaves the new parts as they come, black).
class WindowCopyTest : public PlatformTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        background = GetParam() ? reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1)) : nullptr;
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.hbrBackground = background;
        windowClass.lpszClassName = "WindowCopyTest";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, "WindowCopyTest", "Test", WS_OVERLAPPEDWINDOW, 0, 0, WIDTH, HEIGHT, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        windowDc = GetDC(window);
        backBuffer = CreateCompatibleDC(windowDc);
        for (HBITMAP& bitmap : bitmaps) bitmap = CreateCompatibleBitmap(windowDc, WIDTH, HEIGHT);
        initialBitmap = SelectObject(backBuffer, bitmaps[0]);
        referenceDc = CreateCompatibleDC(windowDc);
        referenceBitmap = CreateCompatibleBitmap(windowDc, WIDTH, HEIGHT);
        initialReference = SelectObject(referenceDc, referenceBitmap);
        const RECT all{0, 0, WIDTH, HEIGHT};
        if (background != nullptr) FillRect(referenceDc, &all, background);
    }
    void TearDown() override {
        SelectObject(backBuffer, initialBitmap);
        for (HBITMAP bitmap : bitmaps) DeleteObject(bitmap);
        DeleteDC(backBuffer);
        DeleteObject(SelectObject(referenceDc, initialReference));
        DeleteDC(referenceDc);
        ReleaseDC(window, windowDc);
        PlatformTest::TearDown();
    }

    platform::PixelSurface referencePixels() const {
        HGDIOBJ bitmap = GetCurrentObject(referenceDc, OBJ_BITMAP);
        return platform::gdi::findAs<platform::gdi::Bitmap>(bitmap, platform::gdi::Kind::Bitmap)->surface();
    }
    static void fill(HDC dc, const RECT& rect, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }
    // The same block copy to the window and to the reference. What was presented must cover
    // every pixel of the window that changed, and lie inside the copied area.
    void copyBoth(int x, int y, int width, int height, int sourceX, int sourceY) {
        const std::vector<uint32_t> before = pixelsOf(platform::windowPixels(window));
        host.presentations.clear();
        BitBlt(windowDc, x, y, width, height, backBuffer, sourceX, sourceY, SRCCOPY);
        BitBlt(referenceDc, x, y, width, height, backBuffer, sourceX, sourceY, SRCCOPY);
        const platform::PixelSurface surface = platform::windowPixels(window);
        const std::vector<uint32_t> after = pixelsOf(surface);
        if (host.presentations.empty()) {
            ASSERT_EQ(after, before) << "the window changed but nothing was presented";
            return;
        }
        ASSERT_EQ(host.presentations.size(), 1u);
        const TestWindowHost::Presentation& shown = host.presentations[0];
        for (const RECT& r : shown.changed) {
            ASSERT_TRUE(r.left >= shown.area.left && r.top >= shown.area.top && r.right <= shown.area.right &&
                        r.bottom <= shown.area.bottom);
        }
        for (int py = 0; py < surface.height; ++py) {
            for (int px = 0; px < surface.width; ++px) {
                const size_t i = static_cast<size_t>(py) * surface.width + px;
                if (before[i] == after[i]) continue;
                ASSERT_TRUE(std::any_of(shown.changed.begin(), shown.changed.end(),
                                        [&](const RECT& r) { return inside(r, px, py); }))
                    << "pixel " << px << "," << py << " changed but was not presented";
            }
        }
    }
    // What the window system does to the window, and what the window keeps, on a resize.
    void resizeBoth(int width, int height) {
        platform::setClientSize(window, width, height);
        HBITMAP resized = CreateCompatibleBitmap(referenceDc, width, height);
        HDC kept = CreateCompatibleDC(referenceDc);
        HGDIOBJ previous = SelectObject(kept, resized);
        const RECT all{0, 0, width, height};
        if (background != nullptr) FillRect(kept, &all, background);
        BitBlt(kept, 0, 0, width, height, referenceDc, 0, 0, SRCCOPY);
        SelectObject(kept, previous);
        DeleteDC(kept);
        DeleteObject(SelectObject(referenceDc, resized));
    }

    HBRUSH background = nullptr;
    HWND window = nullptr;
    HDC windowDc = nullptr;
    HDC backBuffer = nullptr;
    HBITMAP bitmaps[2] = {};
    HGDIOBJ initialBitmap = nullptr;
    HDC referenceDc = nullptr;
    HBITMAP referenceBitmap = nullptr;
    HGDIOBJ initialReference = nullptr;
};

// A long random run of what the game and the window system do: drawing into the back buffer
// (also the same colour again), copies of every shape (from the origin to a card's corner,
// the whole client, a block at an offset), drawing straight onto the window, resizes,
// another back buffer selected, the window copied back into the back buffer. After each
// step the window holds exactly what plain copies give.
TEST_P(WindowCopyTest, EveryCopyGivesThePixelsOfAPlainCopy) {
    std::mt19937 random(20260111);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto anyRect = [&](int width, int height) {
        const int left = below(width + 8) - 4, top = below(height + 8) - 4;
        return RECT{left, top, left + below(width / 2 + 1), top + below(height / 2 + 1)};
    };
    for (int step = 0; step < 3000; ++step) {
        RECT client{};
        GetClientRect(window, &client);
        const int w = std::max<int>(client.right, 1), h = std::max<int>(client.bottom, 1);
        const int kind = below(100);
        SCOPED_TRACE(testing::Message() << "step " << step << ", kind " << kind);
        if (kind < 40) {
            fill(backBuffer, anyRect(WIDTH, HEIGHT), PALETTE[below(4)]);
        } else if (kind < 48) {
            SetPixel(backBuffer, below(WIDTH), below(HEIGHT), PALETTE[below(4)]);
        } else if (kind < 62) {
            const RECT card = anyRect(w, h);
            copyBoth(0, 0, card.right, card.bottom, 0, 0);   // presentBackBufferTo
        } else if (kind < 72) {
            copyBoth(0, 0, w, h, 0, 0);                      // presentBackBuffer
        } else if (kind < 76) {
            const RECT block = anyRect(w, h);
            copyBoth(block.left, block.top, block.right - block.left, block.bottom - block.top, block.left, block.top);
        } else if (kind < 80) {
            const RECT block = anyRect(w, h);
            copyBoth(block.left, block.top, block.right - block.left, block.bottom - block.top, below(9) - 4,
                     below(9) - 4);
        } else if (kind < 86) {
            const RECT rect = anyRect(w, h);
            const COLORREF colour = PALETTE[below(4)];
            fill(windowDc, rect, colour);
            fill(referenceDc, rect, colour);
        } else if (kind < 90) {
            resizeBoth(32 + below(40), 24 + below(30));
        } else if (kind < 95) {
            SelectObject(backBuffer, bitmaps[below(2)]);
        } else {
            const RECT block = anyRect(w, h);
            BitBlt(backBuffer, block.left, block.top, block.right - block.left, block.bottom - block.top, windowDc,
                   below(9) - 4, below(9) - 4, SRCCOPY);
        }
        const platform::PixelSurface shown = platform::windowPixels(window);
        const platform::PixelSurface expected = referencePixels();
        ASSERT_EQ(shown.width, expected.width);
        ASSERT_EQ(shown.height, expected.height);
        ASSERT_EQ(pixelsOf(shown), pixelsOf(expected));
    }
}

// The back buffer's road to the window in the game: a card drawn and copied from the
// origin to its corner presents the card's change alone; the full copy after it presents
// nothing, and the window is left as it was.
TEST_P(WindowCopyTest, ACopyThatChangesNothingPresentsNothing) {
    const RECT all{0, 0, WIDTH, HEIGHT};
    fill(backBuffer, all, PALETTE[0]);
    copyBoth(0, 0, WIDTH, HEIGHT, 0, 0);
    const RECT card{30, 20, 40, 34};
    fill(backBuffer, card, PALETTE[1]);
    copyBoth(0, 0, card.right, card.bottom, 0, 0);
    ASSERT_EQ(host.presentations.size(), 1u);
    const std::vector<RECT>& changed = host.presentations[0].changed;
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ((std::vector<LONG>{changed[0].left, changed[0].top, changed[0].right, changed[0].bottom}),
              (std::vector<LONG>{30, 20, 40, 34}));

    const std::vector<uint32_t> shown = pixelsOf(platform::windowPixels(window));
    copyBoth(0, 0, WIDTH, HEIGHT, 0, 0);
    ASSERT_EQ(host.presentations.size(), 1u);   // the call still reaches the host, with nothing to show
    EXPECT_TRUE(host.presentations[0].changed.empty());
    EXPECT_EQ(pixelsOf(platform::windowPixels(window)), shown);
    // The same colour drawn again changes nothing either.
    fill(backBuffer, card, PALETTE[1]);
    copyBoth(0, 0, WIDTH, HEIGHT, 0, 0);
    EXPECT_TRUE(host.presentations[0].changed.empty());
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, WindowCopyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "ClassBackground" : "NoBackground"; });

}  // namespace
