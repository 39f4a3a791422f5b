// The status line of the board for the screen readers. A screen reader reads its text, and
// hears each announcement as a name change and as a text change that carries the new text
// itself, so that two announcements in a row (a pair's praise, then the score) both reach it.
#include "platform/qt/qt_accessible_status.h"

#include <QAccessible>
#include <QWindow>

#include "platform/host.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_main_window.h"

namespace platform::qt {

QtAccessibleStatus::QtAccessibleStatus(QtMainWindow* frame) : frame(frame), told(shown()) {}

QString QtAccessibleStatus::shown() const {
    const AccessiblePicture* picture = frame ? accessiblePicture(frame->client()->platformWindow()) : nullptr;
    return picture ? QString::fromStdString(picture->announcement) : QString();
}

void QtAccessibleStatus::announce() {
    const QString replaced = told;
    told = shown();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleTextUpdateEvent changed(this, 0, replaced, told);
    QAccessible::updateAccessibility(&changed);
}

QWindow* QtAccessibleStatus::window() const { return frame ? frame->windowHandle() : nullptr; }

QAccessibleInterface* QtAccessibleStatus::parent() const {
    return frame ? QAccessible::queryAccessibleInterface(frame.data()) : nullptr;
}

QString QtAccessibleStatus::text(QAccessible::Text which) const {
    return which == QAccessible::Name ? shown() : QString();
}

// Where the banners show: over the client area.
QRect QtAccessibleStatus::rect() const {
    if (!frame) return QRect();
    const QtClientWidget* board = frame->client();
    return QRect(board->mapToGlobal(QPoint(0, 0)), board->size());
}

QAccessible::State QtAccessibleStatus::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = frame.isNull() || !frame->isVisible();
    return state;
}

void* QtAccessibleStatus::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

QString QtAccessibleStatus::text(int startOffset, int endOffset) const {
    const QString text = shown();
    if (startOffset < 0) startOffset = 0;
    if (endOffset < 0 || endOffset > text.size()) endOffset = static_cast<int>(text.size());
    return startOffset >= endOffset ? QString() : text.mid(startOffset, endOffset - startOffset);
}

QString QtAccessibleStatus::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

}  // namespace platform::qt
