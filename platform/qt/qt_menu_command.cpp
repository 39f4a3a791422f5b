// Splits an item's text at its tab into the action's text and a shortcut that only shows.
#include "platform/qt/qt_menu_command.h"

#include <QEvent>
#include <QKeySequence>

namespace platform::qt {

namespace {

// The accelerator's keys, when Qt writes them back exactly as the item does ("F2", "Esc",
// French "Échap"); else none.
QKeySequence keysNamed(const QString& text) {
    for (const QKeySequence::SequenceFormat format : {QKeySequence::NativeText, QKeySequence::PortableText}) {
        const QKeySequence keys = QKeySequence::fromString(text, format);
        if (keys.count() == 1 && keys.toString(QKeySequence::NativeText) == text) return keys;
    }
    return {};
}

}  // namespace

QtMenuCommand::QtMenuCommand(const QString& itemText, QObject* parent) : QAction(parent) {
    setShortcutContext(Qt::WidgetShortcut);
    setItemText(itemText);
}

void QtMenuCommand::setItemText(const QString& itemText) {
    const qsizetype tab = itemText.indexOf(QLatin1Char('\t'));
    const QKeySequence keys = tab >= 0 ? keysNamed(itemText.mid(tab + 1).trimmed()) : QKeySequence();
    if (keys.isEmpty()) {
        setText(itemText);
        setShortcut(QKeySequence());
        return;
    }
    setText(itemText.left(tab).trimmed());
    setShortcut(keys);
}

bool QtMenuCommand::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) return true;   // the accelerator table's, not ours
    return QAction::event(event);
}

}  // namespace platform::qt
