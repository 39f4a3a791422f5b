// The top-level QWidget: the close box and Alt+F4 reach the program as messages, minimising as a 0 x 0 client.
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/qt/qt_client_widget.h"
#include "platform/user/menu_model.h"
#include "platform/win_user.h"

namespace platform::qt {

QtMainWindow::QtMainWindow(HWND window, const QString& title, QSize clientSize, HMENU menu)
    : window_(window), menu_(menu), menuBar_(new QMenuBar(this)), client_(new QtClientWidget(window, clientSize, this)),
      mirror_(menuBar_, window) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);
    client_->onMenuKey = [this] { openMenuFromKeyboard(); };
    if (menu_) mirror_.sync(menu_);
    menuBar_->setVisible(menu_ != nullptr);
    fitToClientSize(clientSize);
    client_->setFocus();
}

void QtMainWindow::menuChanged(HMENU menu) {
    if (menu && menu != menu_ && menuOwner(menu) == window_) {
        menu_ = menu;   // the window's menu bar itself
        menuBar_->setVisible(true);
    }
    if (menu_) mirror_.sync(menu_);
}

void QtMainWindow::fitToClientSize(QSize clientSize) {
    const int menuHeight = menuBar_->isVisibleTo(this) ? menuBar_->heightForWidth(clientSize.width()) : 0;
    resize(clientSize.width(), clientSize.height() + std::max(menuHeight, 0));
}

QPoint QtMainWindow::clientOrigin() const { return client_->mapToGlobal(QPoint(0, 0)); }

// The program decides: WM_CLOSE goes to its window procedure, whose DefWindowProcA destroys the window.
void QtMainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostMessageA(window_, WM_CLOSE, 0, 0);
}

void QtMainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        client_->reportClientSize(isMinimized() ? QSize(0, 0) : client_->size());
    }
    QWidget::changeEvent(event);
}

// Keys that reach the window with no focus widget (e.g. right after a menu closed) count as the client's.
void QtMainWindow::keyPressEvent(QKeyEvent* event) { client_->handleKey(event, true); }
void QtMainWindow::keyReleaseEvent(QKeyEvent* event) { client_->handleKey(event, false); }

void QtMainWindow::openMenuFromKeyboard() {
    for (QAction* action : menuBar_->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menuBar_->setActiveAction(action);
            return;
        }
    }
}

}  // namespace platform::qt
