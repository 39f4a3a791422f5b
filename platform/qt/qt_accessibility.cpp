// Our accessible interfaces made for Qt's accessibility, and each change of a window's
// accessible picture sent as the events AT-SPI passes on (Qt's bridge sends only what a
// screen reader listens for). The interfaces read the picture whenever they are asked.
#include "platform/qt/qt_accessibility.h"

#include <QAccessible>

#include "platform/qt/qt_accessible_board.h"
#include "platform/qt/qt_accessible_card.h"
#include "platform/qt/qt_accessible_frame.h"
#include "platform/qt/qt_accessible_status.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_main_window.h"

namespace platform::qt {

namespace {

// Qt asks with each class name up the object's hierarchy; ours carry no meta-object of their own.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (auto* frame = dynamic_cast<QtMainWindow*>(object)) return new QtAccessibleFrame(frame);
    if (auto* board = dynamic_cast<QtClientWidget*>(object)) return new QtAccessibleBoard(board);
    return nullptr;
}

QtAccessibleBoard* boardOf(QtClientWidget* board) {
    return dynamic_cast<QtAccessibleBoard*>(QAccessible::queryAccessibleInterface(board));
}

void send(QAccessibleInterface* about, QAccessible::Event event) {
    if (about == nullptr) return;
    QAccessibleEvent told(about, event);
    QAccessible::updateAccessibility(&told);
}

void sendFocus(QtClientWidget* board, LONG child) {
    if (!board->hasFocus()) return;
    QtAccessibleBoard* shown = boardOf(board);
    if (child == ACCESSIBLE_SELF) {
        send(shown, QAccessible::Focus);
    } else {
        send(shown->card(child), QAccessible::Focus);
    }
}

}  // namespace

void installAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(&makeInterface), true);
    (void)installed;
}

void tellScreenReaders(QtMainWindow* window, AccessibleChange change, LONG child) {
    QtClientWidget* board = window->client();
    QtAccessibleBoard* shown = boardOf(board);
    switch (change) {
    case AccessibleChange::SelfNamed: send(shown, QAccessible::NameChanged); break;
    case AccessibleChange::ChildAdded: send(shown->card(child), QAccessible::ObjectCreated); break;
    case AccessibleChange::ChildChanged:
        send(shown->card(child), QAccessible::NameChanged);
        send(shown->card(child), QAccessible::LocationChanged);
        break;
    case AccessibleChange::ChildRemoved:
        send(shown->madeCard(child), QAccessible::ObjectDestroyed);
        shown->forgetCard(child);
        break;
    case AccessibleChange::FocusMoved: sendFocus(board, child); break;
    case AccessibleChange::TextAnnounced:
        if (auto* frame = dynamic_cast<QtAccessibleFrame*>(QAccessible::queryAccessibleInterface(window))) {
            frame->status()->announce();
        }
        break;
    }
}

void focusFramedCard(QtClientWidget* board) {
    const AccessiblePicture* picture = accessiblePicture(board->platformWindow());
    if (picture != nullptr && picture->focus != ACCESSIBLE_SELF) sendFocus(board, picture->focus);
}

}  // namespace platform::qt
