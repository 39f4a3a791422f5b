// The line the screen readers hear the board's texts on (the banners, the score): a status
// bar beside the board whose text is the one announced last, told as a text change each time.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

#include "platform/qt/qt_accessible_leaf.h"

namespace platform::qt {

class QtMainWindow;

class QtAccessibleStatus : public QtAccessibleLeaf, public QAccessibleTextInterface {
public:
    explicit QtAccessibleStatus(QtMainWindow* frame);

    // Tells the screen readers of the text announced now: its new name, and the text it
    // replaces, told last, replaced by it.
    void announce();

    bool isValid() const override { return !frame.isNull(); }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text which) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text, read only, without a caret or selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

private:
    QString shown() const;   // the text announced last

    QPointer<QtMainWindow> frame;
    QString told;   // the text the screen readers were told last
};

}  // namespace platform::qt
