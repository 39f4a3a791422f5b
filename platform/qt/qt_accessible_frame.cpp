// The main window as a frame, the way screen readers expect a top-level window (Qt would make
// a plain top-level widget a filler), with the status line, registered with Qt, as its last child.
#include "platform/qt/qt_accessible_frame.h"

#include "platform/qt/qt_accessible_status.h"
#include "platform/qt/qt_main_window.h"

namespace platform::qt {

QtAccessibleFrame::QtAccessibleFrame(QtMainWindow* frame)
    : QAccessibleWidget(frame, QAccessible::Window),
      statusId(QAccessible::registerAccessibleInterface(new QtAccessibleStatus(frame))) {}

QtAccessibleFrame::~QtAccessibleFrame() { QAccessible::deleteAccessibleInterface(statusId); }

int QtAccessibleFrame::childCount() const { return QAccessibleWidget::childCount() + 1; }

QAccessibleInterface* QtAccessibleFrame::child(int index) const {
    return index == QAccessibleWidget::childCount() ? status() : QAccessibleWidget::child(index);
}

int QtAccessibleFrame::indexOfChild(const QAccessibleInterface* child) const {
    return child == status() ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(child);
}

QtAccessibleStatus* QtAccessibleFrame::status() const {
    return static_cast<QtAccessibleStatus*>(QAccessible::accessibleInterface(statusId));
}

}  // namespace platform::qt
