// Tests of the Qt text engine and the Qt window host (window, menus, input, dialogs).
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/qt/qt_carried_font.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_font_mapper.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/qt_window_surface.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "start/termination_signals.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr char16_t BAA = 0x0628;
constexpr char16_t TATWEEL = 0x0640;

LOGFONTA makeFont(int height, int width, BYTE charSet, const char* face) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charSet;
    font.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// A white pixel buffer of its own.
struct Canvas {
    Canvas(int width, int height) : pixels(static_cast<size_t>(width) * height, WHITE_PIXEL) {
        surface = platform::PixelSurface{pixels.data(), width, height, width};
    }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * surface.stride + x]; }
    // The box holding every pixel that is no longer white; empty (right <= left) if none.
    RECT ink() const {
        RECT box{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                if (at(x, y) == WHITE_PIXEL) continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }
    static constexpr uint32_t WHITE_PIXEL = 0x00FFFFFF;
    std::vector<uint32_t> pixels;
    platform::PixelSurface surface;
};

class QtTextEngineTest : public ::testing::Test {
protected:
    void SetUp() override { platform::installResources(&programResources()); }
    void TearDown() override { platform::installResources(nullptr); }

    void draw(Canvas& canvas, const LOGFONTA& font, const std::u16string& text, const RECT& rect,
              UINT format = DT_CENTER, bool opaque = false, COLORREF background = WHITE) {
        const RECT clip{0, 0, canvas.surface.width, canvas.surface.height};
        engine.drawText(canvas.surface, clip, font, text, rect, format, BLACK, opaque, background);
    }

    platform::qt::QtTextEngine engine;
};

TEST_F(QtTextEngineTest, CarriedArabicFontIsAmongTheArabicFamilies) {
    const QString carried = platform::qt::carriedArabicFamily();
    ASSERT_FALSE(carried.isEmpty());
    const std::vector<std::string> families = engine.fontFamilies(ARABIC_CHARSET);
    EXPECT_NE(std::find(families.begin(), families.end(), carried.toStdString()), families.end());
    // An Arabic request without a face name takes the carried font.
    platform::qt::QtFontMapper mapper;
    EXPECT_EQ(QFontInfo(mapper.fontFor(makeFont(102, 24, ARABIC_CHARSET, "")).font).family(), carried);
}

// The joining character makes the shaper pick the letter's contextual forms: an initial
// baa is a narrow tooth, much narrower than the isolated letter with its bowl.
TEST_F(QtTextEngineTest, TatweelGivesTheLetterItsContextualForm) {
    const LOGFONTA font = makeFont(102, 24, ARABIC_CHARSET, "");
    SIZE isolated{}, tatweel{}, initial{}, medial{};
    ASSERT_TRUE(engine.measureText(font, {BAA}, &isolated));
    ASSERT_TRUE(engine.measureText(font, {TATWEEL}, &tatweel));
    ASSERT_TRUE(engine.measureText(font, {BAA, TATWEEL}, &initial));
    ASSERT_TRUE(engine.measureText(font, {TATWEEL, BAA, TATWEEL}, &medial));
    EXPECT_LT(initial.cx - tatweel.cx, isolated.cx * 3 / 4);
    EXPECT_LT(medial.cx - 2 * tatweel.cx, isolated.cx * 3 / 4);

    // Drawn, the two forms differ too (on the baa's side, right of the tatweel).
    Canvas initialCanvas(72, 102), isolatedCanvas(72, 102);
    draw(initialCanvas, font, {BAA, TATWEEL}, RECT{0, 0, 72, 102});
    draw(isolatedCanvas, font, {BAA}, RECT{0, 0, 72, 102});
    const RECT initialInk = initialCanvas.ink();
    const RECT isolatedInk = isolatedCanvas.ink();
    ASSERT_GT(initialInk.right, initialInk.left);
    ASSERT_GT(isolatedInk.right, isolatedInk.left);
    EXPECT_NE(initialCanvas.pixels, isolatedCanvas.pixels);
    // The initial form's ink is the tatweel's stroke and a tooth, not the bowl: it is lower-lying less deep.
    EXPECT_LT(initialInk.bottom, isolatedInk.bottom);
}

// A positive height asks for that cell height, a width for that average character width.
TEST_F(QtTextEngineTest, PositiveHeightIsTheCellHeightAndWidthTheAverageWidth) {
    struct Case {
        int height;
        int width;
        BYTE charSet;
        const char* face;
    };
    const Case cases[] = {
        {102, 24, ARABIC_CHARSET, ""},   // a card's glyph
        {42, 17, ANSI_CHARSET, "Times New Roman"},   // the banner of a 700 x 450 window
        {27, 11, ANSI_CHARSET, "Times New Roman"},
        {20, 0, ARABIC_CHARSET, "DejaVu Sans"},
    };
    platform::qt::QtFontMapper mapper;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width << " " << c.face);
        const LOGFONTA font = makeFont(c.height, c.width, c.charSet, c.face);
        SIZE size{};
        ASSERT_TRUE(engine.measureText(font, u"Ab", &size));
        EXPECT_NEAR(size.cy, c.height, 1);
        if (c.width > 0) {
            EXPECT_NEAR(mapper.fontFor(font).metrics.averageCharWidth(), c.width, 1);
        }
    }
    // A negative height is the em height: the cell is taller.
    SIZE em{};
    ASSERT_TRUE(engine.measureText(makeFont(-42, 0, ANSI_CHARSET, "Times New Roman"), u"Ab", &em));
    EXPECT_GT(em.cy, 42);
}

// What measureText reports is what drawText covers: centred, set at the top of the rectangle.
TEST_F(QtTextEngineTest, DrawnTextMatchesItsMeasureCentredAtTheTop) {
    const LOGFONTA font = makeFont(42, 17, ANSI_CHARSET, "Times New Roman");
    const std::u16string text = u"Match the cards!";
    SIZE size{};
    ASSERT_TRUE(engine.measureText(font, text, &size));
    Canvas canvas(700, 100);
    draw(canvas, font, text, RECT{0, 20, 700, 65}, DT_CENTER | DT_INTERNAL);
    const RECT ink = canvas.ink();
    ASSERT_GT(ink.right, ink.left);
    EXPECT_NEAR(ink.right - ink.left, size.cx, 4);
    EXPECT_NEAR(ink.left, 700 - ink.right, 4);   // centred
    EXPECT_GE(ink.top, 20);                      // in the cell below the rectangle's top
    EXPECT_LT(ink.top, 20 + size.cy / 3);
    EXPECT_LE(ink.bottom, 20 + size.cy);
    for (uint32_t pixel : canvas.pixels) ASSERT_EQ(pixel & 0xFF000000u, 0u) << "top byte left set";
}

// A line runs the way its first letter's script does, whatever the application's direction:
// the number after an Arabic word stands at its left, after a Latin one at its right. Left
// and right alignment keep to the rectangle's edges, and the Arabic letters of a face that
// has none come out of the carried one.
TEST_F(QtTextEngineTest, ALineRunsTheWayItsScriptDoesBetweenFixedEdges) {
    const LOGFONTA font = makeFont(42, 17, ANSI_CHARSET, "Times New Roman");
    const struct {
        std::u16string word;
        bool rightToLeft;
    } words[] = {{u"\u0628\u0627\u0621", true}, {u"Score", false}};   // baa' as a word
    for (Qt::LayoutDirection application : {Qt::LeftToRight, Qt::RightToLeft}) {
        QGuiApplication::setLayoutDirection(application);
        for (const auto& w : words) {
            SCOPED_TRACE(QString::fromStdU16String(w.word).toStdString() + (application == Qt::RightToLeft ? " in RTL" : ""));
            Canvas alone(400, 60);
            draw(alone, font, w.word, RECT{0, 0, 400, 60}, DT_LEFT);
            Canvas withNumber(400, 60);
            draw(withNumber, font, w.word + u" 12", RECT{0, 0, 400, 60}, DT_LEFT);
            const RECT wordInk = alone.ink();
            const RECT lineInk = withNumber.ink();
            ASSERT_GT(wordInk.right, wordInk.left);
            EXPECT_LE(lineInk.left, 16);   // at the left edge, the first glyph's bearing aside
            EXPECT_GT(lineInk.right - lineInk.left, wordInk.right - wordInk.left);
            // Running left to right, the word opens the line as it stands alone.
            int sameColumns = 0;
            for (int x = wordInk.left; x < wordInk.right; ++x) {
                bool same = true;
                for (int y = 0; y < 60 && same; ++y) same = alone.at(x, y) == withNumber.at(x, y);
                sameColumns += same ? 1 : 0;
            }
            EXPECT_EQ(sameColumns == wordInk.right - wordInk.left, !w.rightToLeft);
            Canvas right(400, 60);
            draw(right, font, w.word, RECT{0, 0, 400, 60}, DT_RIGHT);
            EXPECT_GE(right.ink().right, 384);
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    platform::qt::QtFontMapper mapper;
    EXPECT_EQ(QFontInfo(mapper.fontForText(font, QString::fromStdU16String(words[0].word)).font).family(),
              platform::qt::carriedArabicFamily());
    EXPECT_NE(QFontInfo(mapper.fontForText(font, QStringLiteral("Good work")).font).family(),
              platform::qt::carriedArabicFamily());
}

TEST_F(QtTextEngineTest, OpaqueBackgroundFillsTheTextCellOnlyAndClipHolds) {
    const LOGFONTA font = makeFont(30, 0, ANSI_CHARSET, "Times New Roman");
    SIZE size{};
    ASSERT_TRUE(engine.measureText(font, u"Good work", &size));
    Canvas canvas(400, 100);
    draw(canvas, font, u"Good work", RECT{0, 10, 400, 90}, DT_CENTER, true, RGB(255, 0, 0));
    const int left = (400 - size.cx) / 2;
    EXPECT_EQ(canvas.at(left + 1, 11), 0x00FF0000u);                 // inside the cell, above the letters
    EXPECT_EQ(canvas.at(left + 1, 10 + size.cy + 5), Canvas::WHITE_PIXEL);   // below the cell
    EXPECT_EQ(canvas.at(left - 5, 11), Canvas::WHITE_PIXEL);         // beside it

    // Nothing lands outside the clip rectangle.
    Canvas clipped(400, 100);
    const RECT clip{0, 0, 200, 100};
    engine.drawText(clipped.surface, clip, font, u"Good work Good work Good work", RECT{0, 0, 400, 100}, DT_CENTER,
                    BLACK, true, RGB(0, 0, 255));
    const RECT ink = clipped.ink();
    EXPECT_GT(ink.right, ink.left);
    EXPECT_LE(ink.right, 200);
}

// The window host over the real platform layer: our windows, menus and dialogs as Qt shows them.
class QtWindowHostTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::setWindowHost(&qtHost);
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &QtWindowHostTest::windowProc;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
        windowClass.lpszClassName = "QtHostTest";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        createWindow();
    }
    // The program's main window: menu 101, the default size, shown.
    void createWindow() {
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        ASSERT_NE(menu, nullptr);
        window = CreateWindowExA(0, "QtHostTest", "Zarnelo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWDEFAULT);
        QCoreApplication::processEvents();
        qtWindow = qtHost.windowFor(window);
        ASSERT_NE(qtWindow, nullptr);
        received.clear();
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        platform::setWindowHost(&host);
        PlatformTest::TearDown();
    }

    // Hands out every queued message to the window procedure.
    void pumpMessages() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            DispatchMessageA(&msg);
        }
    }
    std::vector<MSG> receivedOf(UINT message) const {
        std::vector<MSG> found;
        for (const MSG& msg : received) {
            if (msg.message == message) found.push_back(msg);
        }
        return found;
    }
    QAction* menuAction(UINT id) const {
        for (QAction* action : qtWindow->menuBar()->findChildren<QAction*>()) {
            if (!action->menu() && !action->isSeparator() && action->data().toUInt() == id) return action;
        }
        return nullptr;
    }
    QMenu* topMenu(int position) const { return qtWindow->menuBar()->actions().at(position)->menu(); }

    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        received.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
        if (message == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static inline std::vector<MSG> received;

    platform::qt::QtWindowHost qtHost;
    HMENU menu = nullptr;
    HWND window = nullptr;
    platform::qt::QtMainWindow* qtWindow = nullptr;
};

TEST_F(QtWindowHostTest, DefaultWindowHasTheClientSizeAndShowsWhatIsPresented) {
    EXPECT_EQ(qtWindow->client()->size(), QSize(784, 542));
    EXPECT_EQ(qtWindow->windowTitle(), QStringLiteral("Zarnelo"));

    // A copy to the window's device context reaches the window system before BitBlt returns:
    // the offscreen platform shows what the surface's backing store has flushed.
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, 100, 50);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
    const RECT all{0, 0, 100, 50};
    FillRect(memory, &all, red);
    BitBlt(windowDc, 10, 20, 100, 50, memory, 0, 0, SRCCOPY);
    Sleep(0);   // the window thread waits: what it drew shows
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(qtWindow->surface()->winId()).toImage();
    EXPECT_EQ(GetPixel(windowDc, 10, 20), RGB(200, 30, 40));   // the surface is the window's pixels
    SelectObject(memory, previous);
    DeleteObject(red);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);

    ASSERT_EQ(shown.size(), QSize(784, 542));
    EXPECT_EQ(shown.pixelColor(10, 20), QColor(200, 30, 40));
    EXPECT_EQ(shown.pixelColor(109, 69), QColor(200, 30, 40));
    EXPECT_NE(shown.pixelColor(110, 70), QColor(200, 30, 40));
}

TEST_F(QtWindowHostTest, ResizingAndMinimisingReachTheProgramAsWmSize) {
    qtWindow->resize(qtWindow->width() - 84, qtWindow->height() - 42);
    QCoreApplication::processEvents();
    std::vector<MSG> sizes = receivedOf(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(700, 500));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 700);
    EXPECT_EQ(client.bottom, 500);

    qtWindow->showMinimized();
    QCoreApplication::processEvents();
    sizes = receivedOf(WM_SIZE);
    EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(sizes.back().lParam, 0);
}

TEST_F(QtWindowHostTest, MenuBarMirrorsTheMenuWithChecksAndGreying) {
    QMenuBar* bar = qtWindow->menuBar();
    ASSERT_EQ(bar->actions().size(), 6);
    EXPECT_EQ(bar->actions().at(0)->text(), QStringLiteral("&Game"));
    EXPECT_EQ(bar->actions().at(5)->text(), QStringLiteral("&About"));
    QList<QAction*> game = topMenu(0)->actions();
    ASSERT_EQ(game.size(), 6);
    EXPECT_EQ(game.at(0)->text(), QStringLiteral("&New"));   // "&New \tF2": the accelerator apart
    EXPECT_EQ(game.at(0)->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_FALSE(game.at(2)->isEnabled());           // End Game is greyed in the resource
    EXPECT_TRUE(game.at(3)->isSeparator());

    CheckMenuItem(menu, 9031, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(menu, 9004, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, 9024, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(menuAction(9031)->isChecked());
    EXPECT_FALSE(menuAction(9030)->isChecked());
    EXPECT_FALSE(menuAction(9030)->isCheckable());   // no empty check box beside unchecked items
    EXPECT_FALSE(menuAction(9004)->isEnabled());
    EXPECT_TRUE(menuAction(9024)->isEnabled());
    CheckMenuItem(menu, 9031, MF_BYCOMMAND | MF_UNCHECKED);
    EXPECT_FALSE(menuAction(9031)->isChecked());

    // A popup added before the last entry shows in place, and its items as they are appended.
    HMENU fonts = CreatePopupMenu();
    MENUITEMINFOA popup{};
    popup.cbSize = sizeof(popup);
    popup.fMask = MIIM_SUBMENU | MIIM_STRING;
    popup.hSubMenu = fonts;
    popup.dwTypeData = const_cast<char*>("F&ont");
    ASSERT_TRUE(InsertMenuItemA(menu, GetMenuItemCount(menu) - 1, TRUE, &popup));
    DrawMenuBar(window);
    MENUITEMINFOA item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING | MIIM_ID;
    item.wID = 9070;
    item.dwTypeData = const_cast<char*>("Amiri");
    ASSERT_TRUE(InsertMenuItemA(fonts, 0, TRUE, &item));
    CheckMenuItem(fonts, 0, MF_BYPOSITION | MF_CHECKED);
    ASSERT_EQ(bar->actions().size(), 7);
    EXPECT_EQ(bar->actions().at(5)->text(), QStringLiteral("F&ont"));
    ASSERT_EQ(topMenu(5)->actions().size(), 1);
    EXPECT_EQ(topMenu(5)->actions().at(0)->text(), QStringLiteral("Amiri"));
    EXPECT_TRUE(topMenu(5)->actions().at(0)->isChecked());
}

// A screen reader hears an item's name and its accelerator apart: "New", then F2.
TEST_F(QtWindowHostTest, MenuItemsNameTheirTextAndTheirAcceleratorApart) {
    QAccessibleInterface* game = QAccessible::queryAccessibleInterface(topMenu(0));
    ASSERT_NE(game, nullptr);
    const struct {
        int position;
        const char* name;
        QKeySequence accelerator;
    } cases[] = {{0, "New", QKeySequence(Qt::Key_F2)}, {1, "Explore Alphabet", QKeySequence()},
                 {2, "End Game", QKeySequence(Qt::Key_Escape)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* item = game->child(c.position);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(c.name));
        if (!c.accelerator.isEmpty()) {
            EXPECT_EQ(item->text(QAccessible::Accelerator), c.accelerator.toString());
        }
    }
}

// The accelerator table handles the keys, not Qt: the item's shortcut only shows.
TEST_F(QtWindowHostTest, AMenuItemsShortcutNeverChoosesIt) {
    QAction* newGame = menuAction(9004);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->shortcutContext(), Qt::WidgetShortcut);   // never matched while the board has the keys
    QShortcutEvent shortcut(newGame->shortcut(), 0);
    QCoreApplication::sendEvent(newGame, &shortcut);   // as when the menu bar had the keys
    pumpMessages();
    EXPECT_TRUE(receivedOf(WM_COMMAND).empty());
}

TEST_F(QtWindowHostTest, ChosenMenuItemPostsItsCommandAndKeepsTheModelsMark) {
    CheckMenuItem(menu, 9011, MF_BYCOMMAND | MF_CHECKED);
    QAction* checked = menuAction(9011);
    ASSERT_NE(checked, nullptr);
    checked->trigger();
    EXPECT_TRUE(checked->isChecked());   // only the program's CheckMenuItem changes the mark
    menuAction(9003)->trigger();
    pumpMessages();
    const std::vector<MSG> commands = receivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, 9011u);
    EXPECT_EQ(commands[1].wParam, 9003u);
}

TEST_F(QtWindowHostTest, ClickBecomesLButtonUpWithSignedCoordinates) {
    struct Case {
        QPoint point;
        short x, y;
    };
    const Case cases[] = {{QPoint(100, 200), 100, 200}, {QPoint(-3, 7), -3, 7}, {QPoint(783, -20), 783, -20}};
    for (const Case& c : cases) {
        received.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.point), QPointF(c.point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c.point), QPointF(c.point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(qtWindow->client(), &press);
        QCoreApplication::sendEvent(qtWindow->client(), &release);
        pumpMessages();
        const std::vector<MSG> ups = receivedOf(WM_LBUTTONUP);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(static_cast<short>(LOWORD(ups[0].lParam)), c.x);
        EXPECT_EQ(static_cast<short>(HIWORD(ups[0].lParam)), c.y);
    }
}

TEST_F(QtWindowHostTest, KeysBecomeTheirVirtualKeyCodes) {
    const std::pair<int, WPARAM> keys[] = {{Qt::Key_Return, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_End, VK_END},
                                           {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
                                           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},     {Qt::Key_F2, VK_F2},
                                           {Qt::Key_A, 'A'}};
    for (const auto& [qtKey, virtualKey] : keys) {
        received.clear();
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(qtWindow->client(), &press);
        pumpMessages();
        const std::vector<MSG> downs = receivedOf(WM_KEYDOWN);
        ASSERT_EQ(downs.size(), 1u) << qtKey;
        EXPECT_EQ(downs[0].wParam, virtualKey);
    }
}

// The modifiers held at a key press reach the key state of its message: F2 with Shift or Ctrl
// is not the New accelerator, F2 alone is.
TEST_F(QtWindowHostTest, KeysCarryTheModifiersHeldSoAcceleratorsWantNone) {
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
    ASSERT_NE(accelerators, nullptr);
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool shift, control, newGame;
    } cases[] = {
        {Qt::NoModifier, false, false, true},
        {Qt::ShiftModifier, true, false, false},
        {Qt::ControlModifier, false, true, false},
        {Qt::ShiftModifier | Qt::ControlModifier, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers.toInt());
        received.clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, c.modifiers);
        QCoreApplication::sendEvent(qtWindow->client(), &press);
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(msg.wParam, VK_F2);
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, c.shift);
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, c.control);
        EXPECT_EQ(TranslateAcceleratorA(window, accelerators, &msg), c.newGame ? 1 : 0);
        EXPECT_EQ(receivedOf(WM_COMMAND).size(), c.newGame ? 1u : 0u);
        pumpMessages();
    }
}

// Alt+F4 and the close box both post WM_CLOSE, which goes ahead of the clicks still waiting
// (as a window manager's close would), and DefWindowProcA destroys the window.
TEST_F(QtWindowHostTest, AltF4AndTheCloseBoxCloseTheWindowAheadOfWaitingClicks) {
    for (bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Alt+F4");
        if (!closeBox) createWindow();
        received.clear();
        for (int i = 0; i < 3; ++i) {
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent click(type, QPointF(20, 30), QPointF(20, 30), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(qtWindow->client(), &click);
            }
        }
        if (closeBox) {
            QCloseEvent close;
            QCoreApplication::sendEvent(qtWindow, &close);
        } else {
            QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
            QCoreApplication::sendEvent(qtWindow->client(), &altF4);
        }
        EXPECT_TRUE(IsWindow(window));   // the program decides, once it reads WM_CLOSE
        MSG first{};
        ASSERT_TRUE(PeekMessageA(&first, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(first.message, static_cast<UINT>(WM_CLOSE));
        pumpMessages();
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(qtHost.windowFor(window), nullptr);
        EXPECT_EQ(receivedOf(WM_CLOSE).size(), 1u);
        EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
        EXPECT_EQ(receivedOf(WM_LBUTTONUP).size(), 0u) << "the clicks went to a window that was gone";
    }
}

// A long task asks whether a close waits (the open game's spoken deal does between cards):
// that reads the input that came meanwhile and runs nothing. A click or key on the board is
// in the queue at once, Alt+F4 is a close, and a menu clicked or keyed meanwhile opens only
// at the next pass of the main loop, taking the keys that followed it; a resize is told then.
class QtWindowHostReadingTest : public QtWindowHostTest {
protected:
    // Delivers event through the event loop to the window, as the window system's input comes.
    void post(QEvent* event) { QCoreApplication::postEvent(qtWindow->windowHandle(), event); }
    // A point of the widget, in the window's coordinates.
    QPoint inWindow(QWidget* widget, QPoint at) const { return widget->mapTo(qtWindow, at); }
    static QMouseEvent* mouse(QEvent::Type type, QPoint at) {
        return new QMouseEvent(type, QPointF(at), QPointF(at), Qt::LeftButton,
                               type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    }
    static QKeyEvent* key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        return new QKeyEvent(type, code, modifiers, text);
    }
    // closeRequestWaiting as the deal asks it. A menu that opened inside would hold it: it is
    // closed after 300 ms, and menuOpenedInside tells.
    bool askWhetherACloseWaits() {
        QTimer rescue;
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuOpenedInside = true;
                popup->close();
            }
        });
        rescue.start(300);
        return closeRequestWaiting(window, 9001);
    }
    bool menuOpenedInside = false;
    QPoint gameTitle() const {
        QMenuBar* bar = qtWindow->menuBar();
        return inWindow(bar, bar->actionGeometry(bar->actions().at(0)).center());
    }
    // A pass of the main loop; the title of the menu that opens in it. A menu that nothing
    // in the queue closes is closed after 200 ms.
    QString passOpeningAMenu() {
        struct MenuWatch : QObject {
            QString opened;
            bool eventFilter(QObject* object, QEvent* event) override {
                if (auto* shown = qobject_cast<QMenu*>(object); shown && event->type() == QEvent::Show && opened.isEmpty()) {
                    opened = shown->title();
                    QTimer::singleShot(200, shown, [shown] { shown->close(); });
                }
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        QTimer rescue;   // a menu that was open before the pass would hold it for ever
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        rescue.start(1000);
        MSG msg{};
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        qApp->removeEventFilter(&watch);
        return watch.opened;
    }
};

TEST_F(QtWindowHostReadingTest, AMenuClickedMeanwhileOpensAfterTheTask) {
    post(mouse(QEvent::MouseButtonPress, gameTitle()));
    post(mouse(QEvent::MouseButtonRelease, gameTitle()));
    post(mouse(QEvent::MouseButtonPress, inWindow(qtWindow->client(), QPoint(40, 50))));   // after the menu: waits behind it
    post(mouse(QEvent::MouseButtonRelease, inWindow(qtWindow->client(), QPoint(40, 50))));
    EXPECT_FALSE(askWhetherACloseWaits());
    EXPECT_FALSE(menuOpenedInside) << "a menu opened inside the task and held it";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened inside the task";
    EXPECT_EQ(platform::postedMessageCount(window, WM_LBUTTONUP), 0u);
    EXPECT_EQ(passOpeningAMenu(), QStringLiteral("&Game"));
}

TEST_F(QtWindowHostReadingTest, AMenuKeyedMeanwhileTakesTheKeysThatFollowedIt) {
    post(key(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g")));
    post(key(QEvent::KeyRelease, Qt::Key_G, Qt::AltModifier, QStringLiteral("g")));
    post(key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    EXPECT_FALSE(askWhetherACloseWaits());
    EXPECT_FALSE(menuOpenedInside) << "a menu opened inside the task and held it";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(passOpeningAMenu(), QStringLiteral("&Game"));
    pumpMessages();
    const std::vector<MSG> commands = receivedOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << "the x went to the menu, which chose Exit";
    EXPECT_EQ(LOWORD(commands[0].wParam), 9001);
    EXPECT_TRUE(receivedOf(WM_KEYDOWN).empty());
}

TEST_F(QtWindowHostReadingTest, TheBoardsInputIsReadAtOnceAndAltF4IsAClose) {
    post(mouse(QEvent::MouseButtonPress, inWindow(qtWindow->client(), QPoint(40, 50))));
    post(mouse(QEvent::MouseButtonRelease, inWindow(qtWindow->client(), QPoint(40, 50))));
    post(key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
    EXPECT_FALSE(askWhetherACloseWaits());
    EXPECT_EQ(platform::postedMessageCount(window, WM_LBUTTONUP), 1u);
    EXPECT_EQ(platform::postedMessageCount(window, WM_KEYDOWN), 1u);
    post(key(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier));
    EXPECT_TRUE(askWhetherACloseWaits());
}

TEST_F(QtWindowHostReadingTest, AResizeMeanwhileIsToldAfterTheTask) {
    QTimer::singleShot(0, [this] { qtWindow->resize(qtWindow->width() + 40, qtWindow->height() + 30); });
    EXPECT_FALSE(askWhetherACloseWaits());
    EXPECT_EQ(qtWindow->client()->size(), QSize(824, 572));
    EXPECT_TRUE(receivedOf(WM_SIZE).empty()) << "WM_SIZE came inside the task";
    MSG msg{};
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ASSERT_EQ(receivedOf(WM_SIZE).size(), 1u);
    EXPECT_EQ(receivedOf(WM_SIZE)[0].lParam, MAKELPARAM(824, 572));
}

INT_PTR aboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, IDOK);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

struct SeenDialog {
    QSize size;
    QPoint position;
    QRect okButton;
    QRect text;
    bool okIsDefault = false;
    QFont font;
};

// The About box: laid out in dialog units of its font, at the owner's client origin, closed by Enter, Esc or the close box.
TEST_F(QtWindowHostTest, DialogIsLaidOutInDialogUnitsAndClosesAsAsked) {
    enum class Close { Enter, Escape, CloseBox };
    const std::pair<Close, INT_PTR> cases[] = {{Close::Enter, IDOK}, {Close::Escape, IDCANCEL}, {Close::CloseBox, IDCANCEL}};
    for (const auto& [how, expected] : cases) {
        SeenDialog seen;
        // Should the box not close as asked, end it anyway rather than hang the tests.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
        });
        rescue.start(5000);
        QTimer::singleShot(0, [&seen, how = how] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.size = box->size();
            seen.position = box->pos();
            seen.font = box->font();
            auto* ok = box->findChild<QPushButton*>(QStringLiteral("1"));
            QWidget* text = box->findChild<QWidget*>(QStringLiteral("50"));
            ASSERT_NE(ok, nullptr);
            ASSERT_NE(text, nullptr);
            seen.okButton = ok->geometry();
            seen.text = text->geometry();
            seen.okIsDefault = ok->isDefault();
            if (how == Close::CloseBox) {
                QCloseEvent close;
                QCoreApplication::sendEvent(box, &close);
            } else {
                QKeyEvent key(QEvent::KeyPress, how == Close::Enter ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &key);
            }
        });
        const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(9022), window,
                                               &aboutProc, 0);
        EXPECT_EQ(result, expected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        const platform::DialogTemplate* about = platform::findDialogTemplate(9022);
        ASSERT_NE(about, nullptr);
        const QFontMetrics metrics(seen.font);
        const int baseX = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
        const int baseY = metrics.height();
        auto px = [baseX](int units) { return (units * baseX + 2) / 4; };
        auto py = [baseY](int units) { return (units * baseY + 4) / 8; };
        EXPECT_EQ(seen.size, QSize(px(about->cx), py(about->cy)));
        EXPECT_EQ(seen.position, qtWindow->clientOrigin());   // template position (0, 0), not centred
        const platform::DialogControlTemplate& ok = about->controls[0];
        EXPECT_EQ(seen.okButton, QRect(px(ok.x), py(ok.y), px(ok.cx), py(ok.cy)));
        EXPECT_TRUE(seen.okIsDefault);
        EXPECT_TRUE(QRect(QPoint(0, 0), seen.size).contains(seen.text));
        EXPECT_GT(seen.size.width(), about->cx);   // a dialog unit is more than a pixel at 8 points
    }
}

// Both boxes, as the window system and as their own caption draw them: a dialog of the main
// window (its transient parent, which compositors centre it on), captioned exactly as the
// template says, with a close button and nothing to minimise or maximise. The box's own
// caption (on Wayland) holds the title and one button that closes the box like its close box.
TEST_F(QtWindowHostTest, BoxesAreDialogsOfTheWindowWithOnlyACloseButton) {
    struct Seen {
        bool transientForWindow = false;
        Qt::WindowFlags flags;
        QString title;
        QStringList captionTexts;
        int captionButtons = -1;
        QRect caption, okButton, text, box;
    };
    for (const bool ownCaption : {false, true}) {
        for (const auto& [number, title] : {std::pair{9022, "About Zarnelo"}, std::pair{9023, "Contact the Developer"}}) {
            SCOPED_TRACE(std::string(title) + (ownCaption ? ", own caption" : ", window system's caption"));
            qtHost.boxesDrawTheirCaption = ownCaption;
            Seen seen;
            QTimer rescue;
            rescue.setSingleShot(true);
            QObject::connect(&rescue, &QTimer::timeout, [] {
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();   // IDOK: not as asked
            });
            rescue.start(5000);
            QTimer::singleShot(0, [&seen, this, ownCaption = ownCaption] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                ASSERT_NE(box->windowHandle(), nullptr);
                seen.transientForWindow = box->windowHandle()->transientParent() == qtWindow->windowHandle();
                seen.flags = box->windowFlags();
                seen.title = box->windowTitle();
                seen.box = box->rect();
                if (QWidget* caption = box->findChild<QWidget*>(QStringLiteral("caption"))) {
                    seen.caption = caption->geometry();
                    for (QLabel* label : caption->findChildren<QLabel*>()) seen.captionTexts << label->text();
                    seen.captionButtons = static_cast<int>(caption->findChildren<QAbstractButton*>().size());
                }
                seen.okButton = box->findChild<QPushButton*>(QStringLiteral("1"))->geometry();
                seen.text = box->findChild<QLabel*>(QStringLiteral("50"))->geometry();
                if (ownCaption) {
                    auto* close = box->findChild<QAbstractButton*>(QStringLiteral("close"));
                    ASSERT_NE(close, nullptr);
                    close->click();
                } else {
                    QCloseEvent closeBox;
                    QCoreApplication::sendEvent(box, &closeBox);
                }
            });
            EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(number), window, &aboutProc, 0), IDCANCEL);
            EXPECT_TRUE(seen.transientForWindow);
            EXPECT_EQ(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_FALSE(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_EQ(seen.title, QString::fromUtf8(title));
            if (ownCaption) {
                EXPECT_TRUE(seen.flags & Qt::FramelessWindowHint);
                EXPECT_EQ(seen.captionTexts, QStringList{QString::fromUtf8(title)});
                EXPECT_EQ(seen.captionButtons, 1);
                EXPECT_GT(seen.text.top(), seen.caption.bottom());   // the controls sit below the caption
                EXPECT_TRUE(seen.box.contains(seen.caption));
                EXPECT_TRUE(seen.box.contains(seen.okButton));
            } else {
                EXPECT_TRUE(seen.flags & Qt::WindowCloseButtonHint);
                EXPECT_FALSE(seen.flags & Qt::FramelessWindowHint);
                EXPECT_EQ(seen.captionButtons, -1) << "no caption of its own";
            }
        }
    }
    qtHost.boxesDrawTheirCaption = false;
}

// SIGTERM, SIGHUP and SIGINT close the window as its close box does, also while a modal box
// is open (the box ends first, as by its own close box).
TEST_F(QtWindowHostTest, TerminationSignalsCloseTheWindowAsItsCloseBoxDoes) {
    // As a program started from a terminal has them (a background job of a shell ignores SIGINT).
    for (int number : {SIGTERM, SIGHUP, SIGINT}) signal(number, SIG_DFL);
    start::TerminationSignals closingSignals;
    ASSERT_TRUE(closingSignals.installed());
    for (int number : {SIGTERM, SIGHUP, SIGINT}) {
        for (bool boxOpen : {false, true}) {
            SCOPED_TRACE(std::to_string(number) + (boxOpen ? " with the About box open" : ""));
            if (!IsWindow(window)) createWindow();
            received.clear();
            if (boxOpen) {
                QTimer rescue;   // should the box stay open, end it rather than hang the tests
                rescue.setSingleShot(true);
                QObject::connect(&rescue, &QTimer::timeout, [] {
                    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
                });
                rescue.start(5000);
                QTimer::singleShot(0, [number] { raise(number); });
                EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(9022), window, &aboutProc, 0),
                          IDCANCEL);
                EXPECT_TRUE(rescue.isActive());
            } else {
                raise(number);
                EXPECT_TRUE(IsWindow(window));   // the window thread acts in its event loop, not in the handler
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (IsWindow(window) && std::chrono::steady_clock::now() < deadline) pumpMessages();
            EXPECT_FALSE(IsWindow(window));
            EXPECT_EQ(receivedOf(WM_CLOSE).size(), 1u);
            EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
        }
    }
}

// A flood of signals (a script sending SIGHUP in a loop) closes the window once and costs a
// trace line a second, not one a signal.
TEST_F(QtWindowHostTest, AFloodOfSignalsIsTracedOnceASecond) {
    signal(SIGHUP, SIG_DFL);
    start::TerminationSignals closingSignals;
    ASSERT_TRUE(closingSignals.installed());
    TraceCapture trace;
    received.clear();
    for (int i = 0; i < 500; ++i) raise(SIGHUP);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (IsWindow(window) && std::chrono::steady_clock::now() < deadline) pumpMessages();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();   // the signals still on their way
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    size_t lines = 0;
    for (size_t at = 0; (at = trace.text().find("received signal", at)) != std::string::npos; ++at) ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 2u) << trace.text().substr(0, 1000);
}

}  // namespace
