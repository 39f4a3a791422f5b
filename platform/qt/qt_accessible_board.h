// The main window's client area for the screen readers: a list named by the game, whose
// items are the cards the window's accessible picture holds, in reading order.
#pragma once

#include <map>

#include <QAccessibleWidget>

#include "platform/win_types.h"

namespace platform::qt {

class QtAccessibleCard;
class QtClientWidget;

class QtAccessibleBoard : public QAccessibleWidget {
public:
    explicit QtAccessibleBoard(QtClientWidget* board);
    ~QtAccessibleBoard() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text which) const override;

    // The card with this child id, made when first asked for; null if the picture has none.
    QtAccessibleCard* card(LONG child) const;
    // The card made for this child id before, or null.
    QtAccessibleCard* madeCard(LONG child) const;
    // Lets the card made for this child id go, once the screen readers are told it has.
    void forgetCard(LONG child);

private:
    QtClientWidget* board() const;

    mutable std::map<LONG, QAccessible::Id> cards;   // child id -> the card registered with Qt
};

}  // namespace platform::qt
