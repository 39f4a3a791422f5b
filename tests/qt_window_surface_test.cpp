// What the real window shows on an X server, read back from the server, against the back buffer.
//
// Runs only on the xcb platform (ctest's xcb.window_surface entry, under the test session's
// Xvfb); under the offscreen platform of the other tests these skip.
#include <chrono>
#include <thread>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include "board/table.h"
#include "cards/card.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/qt_window_surface.h"
#include "screen/banners.h"
#include "tests/app_fixture.h"

namespace {

// The program's main window through the real Qt window host, shown on the X server, with
// an open game of 14 picture cards laid out.
class QtWindowSurfaceTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xcb)";
        platform::setWindowHost(&qtHost);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSEXA windowClass;
        initWindowClass(windowClass, instance);
        RegisterClassExA(&windowClass);
        window = createMainWindow(instance);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        UpdateWindow(window);
        qtWindow = qtHost.windowFor(window);
        ASSERT_NE(qtWindow, nullptr);
        ASSERT_TRUE(settle([this] { return qtHost.isExposed(window) && qtWindow->surface()->isExposed(); }));
        for (unsigned command : {9017u, 9011u, 9041u, 9004u}) SendMessageA(window, WM_COMMAND, command, 0);   // 14 cards, pictures, open, New
        while (PlaceDownTimer::isRunning()) tickTimers();
        pump();
        ASSERT_NE(getCurrentTable(), nullptr);
    }
    void TearDown() override {
        if (window != nullptr && IsWindow(window)) DestroyWindow(window);
        pump();
        platform::setWindowHost(&host);
        GameStateTest::TearDown();
    }

    // Hands out the queued messages (paints included) and lets Qt deliver its events.
    void pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // The X server answers in its own time: events are pumped until the condition holds (3 s at most).
    template <typename Condition>
    bool settle(Condition condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pump();
        return true;
    }

    // What the X server shows in the client area, read back from it.
    QImage shown() const {
        const QPoint origin = qtWindow->client()->mapTo(qtWindow, QPoint(0, 0));
        const QSize size = qtWindow->client()->size();
        return QGuiApplication::primaryScreen()
            ->grabWindow(qtWindow->winId(), origin.x(), origin.y(), size.width(), size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The pixels where the screen differs from the back buffer (the window's background
    // beyond the back buffer's edges); 0 when the screen shows it exactly.
    int differencesFromTheBackBuffer() const {
        HGDIOBJ bitmap = GetCurrentObject(getBackBufferDC(), OBJ_BITMAP);
        const platform::PixelSurface back =
            platform::gdi::findAs<platform::gdi::Bitmap>(bitmap, platform::gdi::Kind::Bitmap)->surface();
        const QImage screen = shown();
        const COLORREF background = GetSysColor(COLOR_SCROLLBAR);
        const uint32_t backgroundPixel = (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
        int differences = 0;
        for (int y = 0; y < screen.height(); ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(screen.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x) {
                const bool inBuffer = x < back.width && y < back.height;
                const uint32_t expected = inBuffer ? back.pixels[y * back.stride + x] : backgroundPixel;
                if ((row[x] & 0xFFFFFFu) != (expected & 0xFFFFFFu)) ++differences;
            }
        }
        return differences;
    }
    Card* card(int index) const { return getCurrentTable()->getCards()[index]; }

    platform::qt::QtWindowHost qtHost;
    HWND window = nullptr;
    platform::qt::QtMainWindow* qtWindow = nullptr;
};

// Each change is read back from the server as the window thread goes to sleep (Sleep, as the
// program does while it holds a card or pauses), with no event handled in between: what a
// sleeping window thread leaves on the screen.
TEST_F(QtWindowSurfaceTest, TheScreenShowsTheBackBufferAfterEachKindOfPresent) {
    ASSERT_EQ(differencesFromTheBackBuffer(), 0) << "after the deal";

    card(5)->select();   // a card's redraw: presentBackBufferTo its rectangle
    Sleep(0);
    EXPECT_EQ(differencesFromTheBackBuffer(), 0) << "after a card's present";

    RECT client{};
    GetClientRect(window, &client);
    drawTopBanner(window, getBackBufferDC(), client, "Match the cards!");
    presentBackBuffer();
    Sleep(0);
    EXPECT_EQ(differencesFromTheBackBuffer(), 0) << "after a banner";

    SendMessageA(window, WM_COMMAND, 9031, 0);   // the medial form: every face-up card redrawn
    Sleep(0);
    EXPECT_EQ(differencesFromTheBackBuffer(), 0) << "after a full refresh";
}

// A bigger window: the back buffer keeps its size until the next deal, so the screen shows
// it at the top left and the window's background in the new parts (those of an earlier
// growth kept as they were); a smaller one shows it cut.
TEST_F(QtWindowSurfaceTest, AfterAResizeTheScreenShowsTheBackBufferAndTheBackground) {
    for (const QSize& client : {QSize(900, 640), QSize(1000, 700), QSize(600, 400)}) {
        SCOPED_TRACE(testing::Message() << client.width() << " x " << client.height());
        qtWindow->fitToClientSize(client);
        ASSERT_TRUE(settle([&] {
            RECT reported{};
            GetClientRect(window, &reported);
            return reported.right == client.width() && reported.bottom == client.height() &&
                   qtWindow->surface()->size() == client;
        }));
        EXPECT_EQ(differencesFromTheBackBuffer(), 0);
    }
}

// A present that changes nothing sends nothing to the X server; one that changes a card
// sends it; the presents of one handler (a refresh redraws every card, presenting each)
// reach the server together, as the window thread next waits.
TEST_F(QtWindowSurfaceTest, APresentThatChangesNothingSendsNothing) {
    int flushes = 0;
    platform::qt::QtWindowSurface* surface = qtWindow->surface();
    const std::function<void()> noteShown = surface->onShown;
    surface->onShown = [&] {
        ++flushes;
        if (noteShown) noteShown();
    };
    presentBackBuffer();
    presentBackBufferTo(card(3)->getOuterRect());
    Sleep(0);
    EXPECT_EQ(flushes, 0);
    card(3)->select();
    Sleep(0);
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(differencesFromTheBackBuffer(), 0);
    SendMessageA(window, WM_COMMAND, 9031, 0);   // the medial form: every face-up card redrawn
    EXPECT_EQ(flushes, 1);
    Sleep(0);
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(differencesFromTheBackBuffer(), 0);
    surface->onShown = noteShown;
}

}  // namespace
