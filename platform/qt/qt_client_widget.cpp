// The client area's input, posted as WM_LBUTTONUP, WM_KEYDOWN ..., and its size, told as WM_SIZE.
#include "platform/qt/qt_client_widget.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/host.h"
#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_key_map.h"
#include "platform/qt/qt_window_surface.h"
#include "platform/win_user.h"

namespace platform::qt {

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;
constexpr LPARAM KEY_WAS_DOWN = LPARAM(1) << 30;
constexpr LPARAM KEY_RELEASED = LPARAM(1) << 31;

WPARAM mouseKeyFlags(const QMouseEvent* event) {
    WPARAM flags = 0;
    if (event->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Shift, Ctrl and Alt as the platform's key state holds them (platform/host.h).
unsigned modifiersHeld(Qt::KeyboardModifiers modifiers) {
    unsigned held = 0;
    if (modifiers & Qt::ShiftModifier) held |= platform::SHIFT_HELD;
    if (modifiers & Qt::ControlModifier) held |= platform::CONTROL_HELD;
    if (modifiers & Qt::AltModifier) held |= platform::ALT_HELD;
    return held;
}

// Client coordinates as the two signed 16-bit halves of lParam; a drag can end left of or above the window.
LPARAM pointParam(QPoint point) {
    const int x = std::clamp(point.x(), -32768, 32767);
    const int y = std::clamp(point.y(), -32768, 32767);
    return MAKELPARAM(x, y);
}

LPARAM keyParam(const QKeyEvent* event, bool pressed, bool alt) {
    LPARAM param = 1 | static_cast<LPARAM>((event->nativeScanCode() & 0xFF) << 16);
    if (alt) param |= KEY_ALT_DOWN;
    if (!pressed) param |= KEY_WAS_DOWN | KEY_RELEASED;
    else if (event->isAutoRepeat()) param |= KEY_WAS_DOWN;
    return param;
}

}  // namespace

QtClientWidget::QtClientWidget(HWND window, QSize clientSize, QWidget* parent)
    : QWidget(parent), hwnd(window), requestedSize(clientSize), reportedSize(clientSize) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QtClientWidget::setSurface(QtWindowSurface* shownOver) {
    surface = shownOver;
    placeSurface();
}

void QtClientWidget::placeSurface() {
    if (surface != nullptr) surface->setGeometry(QRect(mapTo(window(), QPoint(0, 0)), size()));
}

void QtClientWidget::reportClientSize(QSize size) {
    if (holdingSize) {
        if (surface != nullptr) surface->resizeKeeping(size);
        sizeHeld = true;
        return;
    }
    if (size == reportedSize && !sizeHeld) return;
    sizeHeld = false;
    if (surface != nullptr) surface->resizeKeeping(size);
    if (size == reportedSize) return;
    reportedSize = size;
    platform::setClientSize(hwnd, size.width(), size.height());
}

void QtClientWidget::reportHeldSize() {
    if (!sizeHeld) return;
    reportClientSize(window()->isMinimized() ? QSize(0, 0) : size());
}

void QtClientWidget::resizeEvent(QResizeEvent*) {
    placeSurface();
    if (window()->isMinimized()) return;
    reportClientSize(size());
}

void QtClientWidget::moveEvent(QMoveEvent*) { placeSurface(); }

void QtClientWidget::mousePressEvent(QMouseEvent* event) { postMouse(event, true); }

// A double click is a second press: the release after it counts as a second click.
void QtClientWidget::mouseDoubleClickEvent(QMouseEvent* event) { postMouse(event, true); }

void QtClientWidget::mouseReleaseEvent(QMouseEvent* event) { postMouse(event, false); }

void QtClientWidget::postMouse(QMouseEvent* event, bool pressed) {
    UINT message = 0;
    if (event->button() == Qt::LeftButton) message = pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (event->button() == Qt::RightButton) message = pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (message == 0) return;
    platform::postInputMessage(hwnd, message, mouseKeyFlags(event), pointParam(event->position().toPoint()),
                               modifiersHeld(event->modifiers()));
    event->accept();
}

// Qt tells the screen readers of the board's focus after this; its framed card is told after that.
void QtClientWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    QMetaObject::invokeMethod(this, [this] { focusFramedCard(this); }, Qt::QueuedConnection);
}

void QtClientWidget::handleKey(QKeyEvent* event, bool pressed) {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    // Alt+F4 asks the window to close, as a window manager's close does: the request goes
    // ahead of the clicks still waiting, rather than behind them as a key would.
    if (alt && event->key() == Qt::Key_F4) {
        if (pressed && !event->isAutoRepeat()) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        event->accept();
        return;
    }
    const WPARAM key = virtualKeyFor(event->key());
    if (pressed && event->key() == Qt::Key_F10 && !alt && onMenuKey) onMenuKey();
    if (key != 0) {
        // With Alt held (and for F10) the keys are system keys: DefWindowProcA closes on Alt+F4.
        const bool system = alt || key == VK_F10 || key == VK_MENU;
        const UINT message = system ? (pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (pressed ? WM_KEYDOWN : WM_KEYUP);
        platform::postInputMessage(hwnd, message, key, keyParam(event, pressed, alt), modifiersHeld(event->modifiers()));
    }
    // WM_CHAR is made from WM_KEYDOWN by TranslateMessage, as the program's loop expects.
    event->accept();
}

}  // namespace platform::qt
