// Holds input back while the window thread only reads it, and hands it on later in order (qt_input_gate.h).
#include "platform/qt/qt_input_gate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_main_window.h"

namespace platform::qt {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool isKey(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isCloseKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier) != 0;
}

// A key a menu may take: a menu's letter with Alt, Alt itself, F10.
bool isMenuKey(const QKeyEvent* key) {
    return (key->modifiers() & Qt::AltModifier) != 0 || key->key() == Qt::Key_Alt || key->key() == Qt::Key_F10;
}

// The window system hands its input to a top-level QWindow first, which passes it on to
// the widget under the pointer or with the keyboard focus.
QtMainWindow* mainWindowOf(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) return dynamic_cast<QtMainWindow*>(widget->window());
    if (auto* window = qobject_cast<QWindow*>(object)) {
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->windowHandle() == window) return dynamic_cast<QtMainWindow*>(topLevel);
        }
    }
    return nullptr;
}

// The widget the input is for.
QObject* widgetFor(QObject* receiver, QEvent* event) {
    if (!qobject_cast<QWindow*>(receiver)) return receiver;
    if (isKey(event->type())) return QApplication::focusWidget();
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick) {
        return QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return nullptr;
}

// What the program reads as its own input: clicks on a client area, keys on a client area
// or its window (not a menu's).
bool isClientInput(QObject* receiver, QEvent* event) {
    QObject* widget = widgetFor(receiver, event);
    if (isKey(event->type())) {
        const bool clientOrWindow = dynamic_cast<QtClientWidget*>(widget) || dynamic_cast<QtMainWindow*>(widget);
        return clientOrWindow && !isMenuKey(static_cast<QKeyEvent*>(event));
    }
    return dynamic_cast<QtClientWidget*>(widget) != nullptr && event->type() != QEvent::ContextMenu;
}

}  // namespace

QtInputGate::QtInputGate() { qApp->installEventFilter(this); }

QtInputGate::~QtInputGate() {
    if (qApp) qApp->removeEventFilter(this);
}

bool QtInputGate::eventFilter(QObject* receiver, QEvent* event) {
    if (delivering || !isInput(event->type()) || (!readingOnly && held.empty())) return false;
    if (isKey(event->type()) && isCloseKey(static_cast<QKeyEvent*>(event))) return false;   // the client posts the close
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as the focus widget's own: no menu shortcut fires now. The key itself follows.
        event->accept();
        return true;
    }
    if (held.empty() && readingOnly && isClientInput(receiver, event)) return false;
    held.push_back({QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone())});
    return true;
}

// In order; once one of them has opened a menu, the menu takes the rest, as it would have.
void QtInputGate::release() {
    while (!held.empty() && !readingOnly) {
        HeldEvent next = std::move(held.front());
        held.pop_front();
        deliver(next);
    }
}

// To where it would go now. A key that opens a menu by its letter opens it (the menu bar's
// shortcut has passed by then); an open menu takes the clicks and keys after it, which a
// window's input finds by itself and a widget's is sent on to, at the same place on the screen.
void QtInputGate::deliver(HeldEvent& next) {
    QObject* target = next.receiver.data();
    if (target == nullptr) return;   // its window has gone
    QWidget* popup = QApplication::activePopupWidget();
    QEvent* event = next.event.get();
    delivering = true;
    if (isKey(event->type())) {
        auto* key = static_cast<QKeyEvent*>(event);
        QtMainWindow* window = mainWindowOf(target);
        const bool openedMenu = !popup && key->type() == QEvent::KeyPress && window && window->openMenuForKey(key);
        if (!openedMenu) QCoreApplication::sendEvent(popup && qobject_cast<QWidget*>(target) ? popup : target, key);
    } else if (auto* widget = qobject_cast<QWidget*>(target); widget && dynamic_cast<QMouseEvent*>(event)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* to = popup ? popup : widget;
        QMouseEvent moved(mouse->type(), to->mapFromGlobal(mouse->globalPosition()), mouse->scenePosition(),
                          mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                          mouse->pointingDevice());
        QCoreApplication::sendEvent(to, &moved);
    } else {
        QCoreApplication::sendEvent(target, event);
    }
    delivering = false;
}

}  // namespace platform::qt
