// The Qt host's side of the screen readers: the accessible tree of the real main window (a
// frame, its board as a list of the cards told of, the status line) as the picture changes.
// The events it sends reach no handler on the offscreen platform, which has no accessibility
// bridge: the end-to-end test test_screen_reader.sh follows them over AT-SPI.
#include <string>

#include <QAccessible>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_window_host.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/plain_window.h"
#include "tests/support/platform_fixture.h"

namespace {

class QtAccessibilityTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::setWindowHost(&qtHost);
        window = createPlainWindow("QtAccessibilityTest", DefWindowProcA);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWDEFAULT);
        QCoreApplication::processEvents();
        qtWindow = qtHost.windowFor(window);
        ASSERT_NE(qtWindow, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        platform::setWindowHost(&host);
        PlatformTest::TearDown();
    }

    QAccessibleInterface* frame() const { return QAccessible::queryAccessibleInterface(qtWindow); }
    QAccessibleInterface* board() const { return QAccessible::queryAccessibleInterface(qtWindow->client()); }
    platform::qt::QtWindowHost qtHost;
    HWND window = nullptr;
    platform::qt::QtMainWindow* qtWindow = nullptr;
};

TEST_F(QtAccessibilityTest, TheWindowIsAFrameWithTheBoardsListAndItsStatusLine) {
    setAccessibleChild(window, ACCESSIBLE_SELF, "Cards", RECT{});
    setAccessibleChild(window, 2, "Row 1, column 2: face down", RECT{100, 60, 180, 156});
    setAccessibleChild(window, 1, "Row 1, column 1: alif, isolated form", RECT{200, 60, 280, 156});
    announceAccessibleText(window, "Match the cards!");

    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->role(), QAccessible::Window);
    EXPECT_EQ(frame()->text(QAccessible::Name).toStdString(), "Zarnelo");
    const int children = frame()->childCount();
    ASSERT_GE(children, 2);
    EXPECT_EQ(frame()->indexOfChild(board()), children - 2);
    QAccessibleInterface* status = frame()->child(children - 1);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(), "Match the cards!");
    ASSERT_NE(status->textInterface(), nullptr);
    EXPECT_EQ(status->textInterface()->text(0, -1).toStdString(), "Match the cards!");
    EXPECT_EQ(frame()->indexOfChild(status), children - 1);

    EXPECT_EQ(board()->role(), QAccessible::List);
    EXPECT_EQ(board()->text(QAccessible::Name).toStdString(), "Cards");
    ASSERT_EQ(board()->childCount(), 2);
    // In the order of their child ids, each where the card lies on the screen.
    QAccessibleInterface* first = board()->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "Row 1, column 1: alif, isolated form");
    EXPECT_EQ(first->rect(), QRect(qtWindow->client()->mapToGlobal(QPoint(200, 60)), QSize(80, 96)));
    EXPECT_EQ(first->parent(), board());
    EXPECT_EQ(board()->indexOfChild(board()->child(1)), 1);
    EXPECT_EQ(board()->childAt(first->rect().center().x(), first->rect().center().y()), first);
    EXPECT_TRUE(first->state().focusable);
}

TEST_F(QtAccessibilityTest, AFoundCardLeavesTheListAndQtsRegistryTheStatusLineReadsTheLastText) {
    setAccessibleChild(window, 1, "Row 1, column 1: face down", RECT{200, 60, 280, 156});
    setAccessibleChild(window, 2, "Row 1, column 2: face down", RECT{100, 60, 180, 156});
    QAccessibleInterface* card = board()->child(0);
    ASSERT_NE(card, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(card);
    setAccessibleChild(window, 1, "Row 1, column 1: alif, isolated form", RECT{200, 60, 280, 156});
    EXPECT_EQ(board()->child(0), card);   // the same card, renamed
    EXPECT_EQ(card->text(QAccessible::Name).toStdString(), "Row 1, column 1: alif, isolated form");

    removeAccessibleChild(window, 1);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    ASSERT_EQ(board()->childCount(), 1);
    EXPECT_EQ(board()->child(0)->text(QAccessible::Name).toStdString(), "Row 1, column 2: face down");

    QAccessibleInterface* status = frame()->child(frame()->childCount() - 1);
    announceAccessibleText(window, "Good work");
    announceAccessibleText(window, "Score: 1/1");
    EXPECT_EQ(status->text(QAccessible::Name).toStdString(), "Score: 1/1");
    EXPECT_EQ(status->textInterface()->characterCount(), 10);
}

// A card framed while the board lacks the keyboard (a menu or another window has it) is the
// board's focus child, but not focused until the board gets the keyboard back.
TEST_F(QtAccessibilityTest, AFramedCardIsFocusedOnlyWhileTheBoardHasTheKeyboard) {
    setAccessibleChild(window, 1, "Row 1, column 1: face down", RECT{200, 60, 280, 156});
    qtWindow->client()->clearFocus();
    focusAccessibleChild(window, 1);
    EXPECT_FALSE(board()->child(0)->state().focused);
    EXPECT_EQ(board()->focusChild(), board()->child(0));
}

}  // namespace
