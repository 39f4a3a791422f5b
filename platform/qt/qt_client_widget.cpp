// Paints the client area from platform::windowPixels and posts WM_LBUTTONUP, WM_KEYDOWN ... for input.
#include "platform/qt/qt_client_widget.h"

#include <algorithm>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "platform/host.h"
#include "platform/qt/qt_first_paint_exit.h"
#include "platform/qt/qt_key_map.h"
#include "platform/win_user.h"

namespace platform::qt {

namespace {

constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;
constexpr LPARAM KEY_ALT_CONTEXT = LPARAM(1) << 29;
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

// Client coordinates as the two signed 16-bit halves of lParam; a drag can end left of or above the window.
LPARAM pointParam(QPoint point) {
    const int x = std::clamp(point.x(), -32768, 32767);
    const int y = std::clamp(point.y(), -32768, 32767);
    return MAKELPARAM(x, y);
}

LPARAM keyParam(const QKeyEvent* event, bool pressed, bool alt) {
    LPARAM param = 1 | static_cast<LPARAM>((event->nativeScanCode() & 0xFF) << 16);
    if (alt) param |= KEY_ALT_CONTEXT;
    if (!pressed) param |= KEY_WAS_DOWN | KEY_RELEASED;
    else if (event->isAutoRepeat()) param |= KEY_WAS_DOWN;
    return param;
}

// Whether the painter draws into an image with an alpha channel (the backing store).
bool targetHasAlpha(QPainter& painter) {
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return target && target->devType() == QInternal::Image && static_cast<const QImage*>(target)->hasAlphaChannel();
}

}  // namespace

QtClientWidget::QtClientWidget(HWND window, QSize clientSize, QWidget* parent)
    : QWidget(parent), hwnd(window), requestedSize(clientSize), reportedSize(clientSize) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QtClientWidget::present(const QRect& area) {
    const QRect visible = area & rect();
    if (!isVisible() || visible.isEmpty()) return;
    presenting = true;
    repaint(visible);
    presenting = false;
}

void QtClientWidget::reportClientSize(QSize size) {
    if (size == reportedSize) return;
    reportedSize = size;
    platform::setClientSize(hwnd, size.width(), size.height());
}

void QtClientWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const PixelSurface pixels = platform::windowPixels(hwnd);
    QRect shown;
    if (pixels.pixels) {
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                           static_cast<qsizetype>(pixels.stride) * 4, QImage::Format_RGB32);
        shown = area & image.rect();
        if (!shown.isEmpty() && targetHasAlpha(painter)) {
            // Our pixels carry no alpha byte, which a backing store with an alpha channel (as on
            // Wayland) would take for transparency: there they are made opaque on the way.
            painter.drawImage(shown.topLeft(), image.copy(shown).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        } else if (!shown.isEmpty()) {
            painter.drawImage(shown.topLeft(), image, shown);
        }
    }
    if (shown != area) {
        // Parts the pixels do not cover yet (the window grew and the program has not caught up).
        const COLORREF background = GetSysColor(COLOR_SCROLLBAR);
        const QColor colour(GetRValue(background), GetGValue(background), GetBValue(background));
        const QRegion uncovered = QRegion(area).subtracted(QRegion(shown));
        for (const QRect& part : uncovered) painter.fillRect(part, colour);
    }
    if (!presenting) {
        // Shown by the window system (exposed, restored): the program repaints it at its next WM_PAINT.
        const RECT invalid{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        InvalidateRect(hwnd, &invalid, FALSE);
    }
    noteClientPainted(this);
}

void QtClientWidget::resizeEvent(QResizeEvent*) {
    if (window()->isMinimized()) return;
    reportClientSize(size());
}

void QtClientWidget::mousePressEvent(QMouseEvent* event) { postMouse(event, true); }

// A double click is a second press: the release after it counts as a second click.
void QtClientWidget::mouseDoubleClickEvent(QMouseEvent* event) { postMouse(event, true); }

void QtClientWidget::mouseReleaseEvent(QMouseEvent* event) { postMouse(event, false); }

void QtClientWidget::postMouse(QMouseEvent* event, bool pressed) {
    UINT message = 0;
    if (event->button() == Qt::LeftButton) message = pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (event->button() == Qt::RightButton) message = pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (message == 0) return;
    PostMessageA(hwnd, message, mouseKeyFlags(event), pointParam(event->position().toPoint()));
    event->accept();
}

void QtClientWidget::handleKey(QKeyEvent* event, bool pressed) {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const WPARAM key = virtualKeyFor(event->key());
    if (pressed && event->key() == Qt::Key_F10 && !alt && onMenuKey) onMenuKey();
    if (key != 0) {
        // With Alt held (and for F10) the keys are system keys: DefWindowProcA closes on Alt+F4.
        const bool system = alt || key == VK_F10 || key == VK_MENU;
        const UINT message = system ? (pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (pressed ? WM_KEYDOWN : WM_KEYUP);
        PostMessageA(hwnd, message, key, keyParam(event, pressed, alt));
    }
    // WM_CHAR is made from WM_KEYDOWN by TranslateMessage, as the program's loop expects.
    event->accept();
}

}  // namespace platform::qt
