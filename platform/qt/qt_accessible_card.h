// One child of the board for the screen readers: a card, read from the window's accessible
// picture by its child id, shown to them as a list item.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

#include "platform/qt/qt_accessible_leaf.h"
#include "platform/win_types.h"

namespace platform::qt {

class QtClientWidget;

class QtAccessibleCard : public QtAccessibleLeaf {
public:
    QtAccessibleCard(QtClientWidget* board, LONG id);

    LONG childId() const { return id; }

    bool isValid() const override { return !board.isNull(); }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text which) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<QtClientWidget> board;
    LONG id;   // the card's child id in the picture
};

}  // namespace platform::qt
