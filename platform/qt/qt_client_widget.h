// The main window's client area: turns input into our messages; the window's pixels show in the surface laid over it.
#pragma once

#include <functional>

#include <QSize>
#include <QWidget>

#include "platform/win_types.h"

class QKeyEvent;
class QMouseEvent;

namespace platform::qt {

class QtWindowSurface;

class QtClientWidget : public QWidget {
public:
    QtClientWidget(HWND window, QSize clientSize, QWidget* parent);

    HWND platformWindow() const { return hwnd; }

    // The surface that shows the window's pixels over this widget; it follows the widget's geometry.
    void setSurface(QtWindowSurface* shownOver);
    // Tells the platform layer the client size (WM_SIZE) when it differs from the last one
    // told, after sizing the window's pixels to it.
    void reportClientSize(QSize size);
    // While held, a new size goes to the window's pixels at once but is told (WM_SIZE) only
    // by reportHeldSize: the program learns of a resize between its tasks, not inside one.
    void holdSizeReports(bool hold) { holdingSize = hold; }
    void reportHeldSize();
    // Key presses and releases, also those that reach the top-level window without a focus widget.
    void handleKey(QKeyEvent* event, bool pressed);

    std::function<void()> onMenuKey;   // F10: the menu bar takes the keyboard

    QSize sizeHint() const override { return requestedSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override { handleKey(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { handleKey(event, false); }
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }   // Tab is a key of the program

private:
    void postMouse(QMouseEvent* event, bool pressed);
    void placeSurface();

    HWND hwnd;
    QSize requestedSize;
    QSize reportedSize;
    bool holdingSize = false;
    bool sizeHeld = false;   // a size waits to be told
    QtWindowSurface* surface = nullptr;
};

}  // namespace platform::qt
