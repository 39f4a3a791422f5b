// The top-level window of one of our windows: the menu bar above the client area.
#pragma once

#include <QSize>
#include <QWidget>

#include "platform/qt/qt_menu_bar.h"
#include "platform/win_types.h"

class QMenuBar;

namespace platform::qt {

class QtClientWidget;
class QtWindowSurface;

class QtMainWindow : public QWidget {
public:
    QtMainWindow(HWND window, const QString& title, QSize clientSize, HMENU menu);

    QtClientWidget* client() const { return clientWidget; }
    QtWindowSurface* surface() const { return pixelSurface; }
    QMenuBar* menuBar() const { return menuBarWidget; }
    // Mirrors the menu (or, when given a popup of it, the whole menu bar again).
    void menuChanged(HMENU menu);
    // Sizes the window so that its client area is clientSize below the menu bar, or smaller
    // where the screen's free area is smaller.
    void fitToClientSize(QSize clientSize);
    // The point of the screen where the client area's top-left corner is.
    QPoint clientOrigin() const;
    // Whether a flush reached the screen since the last call (the window shown, not off screen).
    bool takeShownPaint();
    // Opens the menu a key press asks for, as the menu bar would have on its own: a menu's
    // letter with Alt, or F10 for the first menu. False for any other key.
    bool openMenuForKey(const QKeyEvent* key);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void openMenuFromKeyboard();

    HWND hwnd;
    HMENU menuHandle;
    QMenuBar* menuBarWidget;
    QtClientWidget* clientWidget;
    QtWindowSurface* pixelSurface;   // a child of the window's QWindow, which deletes it
    QtMenuBarMirror mirror;
    bool shownPaint = false;
};

}  // namespace platform::qt
