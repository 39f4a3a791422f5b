// One child of the board for the screen readers: a card, read from the window's accessible
// picture by its child id, shown to them as a list item.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

#include "platform/win_types.h"

namespace platform::qt {

class QtClientWidget;

class QtAccessibleCard : public QAccessibleInterface {
public:
    QtAccessibleCard(QtClientWidget* board, LONG id);

    LONG childId() const { return id; }

    bool isValid() const override { return !board.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<QtClientWidget> board;
    LONG id;   // the card's child id in the picture
};

}  // namespace platform::qt
