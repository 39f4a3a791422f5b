// The main window's client area: shows the window's pixels and turns input into our messages.
#pragma once

#include <functional>

#include <QSize>
#include <QWidget>

#include "platform/win_types.h"

class QKeyEvent;
class QMouseEvent;

namespace platform::qt {

class QtClientWidget : public QWidget {
public:
    QtClientWidget(HWND window, QSize clientSize, QWidget* parent);

    // Paints area from the window's pixels now, so it shows even if the caller then sleeps.
    void present(const QRect& area);
    // Tells the platform layer the client size (WM_SIZE) when it differs from the last one told.
    void reportClientSize(QSize size);
    // Key presses and releases, also those that reach the top-level window without a focus widget.
    void handleKey(QKeyEvent* event, bool pressed);

    std::function<void()> onMenuKey;   // F10: the menu bar takes the keyboard

    QSize sizeHint() const override { return requestedSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override { handleKey(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { handleKey(event, false); }
    bool focusNextPrevChild(bool) override { return false; }   // Tab is a key of the program

private:
    void postMouse(QMouseEvent* event, bool pressed);

    HWND hwnd;
    QSize requestedSize;
    QSize reportedSize;
    bool presenting = false;
};

}  // namespace platform::qt
