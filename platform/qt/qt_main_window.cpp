// The top-level QWidget: the close box and Alt+F4 reach the program as messages, minimising as a 0 x 0 client.
#include "platform/qt/qt_main_window.h"

#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/host.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_desktop_file_name.h"
#include "platform/qt/qt_window_surface.h"
#include "platform/user/menu_model.h"
#include "platform/win_user.h"

namespace platform::qt {

QtMainWindow::QtMainWindow(HWND window, const QString& title, QSize clientSize, HMENU menu)
    : hwnd(window), menuHandle(menu), menuBarWidget(new QMenuBar(this)), clientWidget(new QtClientWidget(window, clientSize, this)),
      pixelSurface(nullptr), mirror(menuBarWidget, window) {
    setWindowTitle(title);
    // The menu bar follows the language's direction; the board draws its own layout.
    clientWidget->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBarWidget);
    layout->addWidget(clientWidget);
    clientWidget->onMenuKey = [this] { openMenuFromKeyboard(); };
    if (menuHandle) mirror.sync(menuHandle);
    menuBarWidget->setVisible(menuHandle != nullptr);
    fitToClientSize(clientSize);
    clientWidget->setFocus();
    // The surface is a child of this window's own QWindow, so that is made now (not shown
    // yet), with the client area in its place below the menu bar.
    layout->activate();
    winId();
    nameDesktopFile(windowHandle());
    pixelSurface = new QtWindowSurface(windowHandle(), clientSize);
    pixelSurface->onShown = [this] { shownPaint = shownPaint || pixelSurface->onScreen(); };
    pixelSurface->onScaleChanged = [this] { platform::setWindowScale(hwnd, pixelSurface->pixelScale()); };
    clientWidget->setSurface(pixelSurface);
    pixelSurface->show();
}

void QtMainWindow::menuChanged(HMENU menu) {
    if (menu && menu != menuHandle && menuOwner(menu) == hwnd) {
        menuHandle = menu;   // the window's menu bar itself
        menuBarWidget->setVisible(true);
    }
    if (menuHandle) mirror.sync(menuHandle);
}

void QtMainWindow::fitToClientSize(QSize clientSize) {
    const int menuHeight = menuBarWidget->isVisibleTo(this) ? menuBarWidget->heightForWidth(clientSize.width()) : 0;
    QSize wanted(clientSize.width(), clientSize.height() + std::max(menuHeight, 0));
    // On a screen too small for it (320 x 240, an 800 x 480 panel) the window is as large as
    // the screen's free area; the program lays its board out for the client it then gets.
    if (const QScreen* shownOn = screen()) wanted = wanted.boundedTo(shownOn->availableGeometry().size());
    resize(wanted);
}

QPoint QtMainWindow::clientOrigin() const { return clientWidget->mapToGlobal(QPoint(0, 0)); }

bool QtMainWindow::takeShownPaint() { return std::exchange(shownPaint, false); }

// The program decides: WM_CLOSE goes to its window procedure, whose DefWindowProcA destroys the window.
void QtMainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

void QtMainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        clientWidget->reportClientSize(isMinimized() ? QSize(0, 0) : clientWidget->size());
    }
    QWidget::changeEvent(event);
}

// Keys that reach the window with no focus widget (e.g. right after a menu closed) count as the client's.
void QtMainWindow::keyPressEvent(QKeyEvent* event) { clientWidget->handleKey(event, true); }
void QtMainWindow::keyReleaseEvent(QKeyEvent* event) { clientWidget->handleKey(event, false); }

bool QtMainWindow::openMenuForKey(const QKeyEvent* key) {
    if (key->key() == Qt::Key_F10 && !(key->modifiers() & Qt::AltModifier)) {
        openMenuFromKeyboard();
        return true;
    }
    if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier)) return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QAction* action : menuBarWidget->actions()) {
        if (action->isEnabled() && action->isVisible() && QKeySequence::mnemonic(action->text()) == pressed) {
            menuBarWidget->setActiveAction(action);
            return true;
        }
    }
    return false;
}

void QtMainWindow::openMenuFromKeyboard() {
    for (QAction* action : menuBarWidget->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menuBarWidget->setActiveAction(action);
            return;
        }
    }
}

}  // namespace platform::qt
