// The board as the screen readers see it: a list of the cards the game has told of, each a
// list item made once and registered with Qt, which owns it until the card leaves.
#include "platform/qt/qt_accessible_board.h"

#include <iterator>

#include "platform/host.h"
#include "platform/qt/qt_accessible_card.h"
#include "platform/qt/qt_client_widget.h"

namespace platform::qt {

namespace {

// The picture is looked up afresh on each call, so count, name and focus follow its current
// contents; with no picture the board answers as an empty list. The only state kept here is the
// map of registered cards, which card() fills and forgetCard() and the destructor empty.
const AccessiblePicture* pictureOf(const QtClientWidget* board) { return accessiblePicture(board->platformWindow()); }

}  // namespace

QtAccessibleBoard::QtAccessibleBoard(QtClientWidget* board) : QAccessibleWidget(board, QAccessible::List) {}

QtAccessibleBoard::~QtAccessibleBoard() {
    // Qt owns the cards, so they are deleted through their ids, which also clears Qt's own record
    // of them.
    for (const auto& [child, id] : cards) QAccessible::deleteAccessibleInterface(id);
}

QtClientWidget* QtAccessibleBoard::board() const { return static_cast<QtClientWidget*>(widget()); }

int QtAccessibleBoard::childCount() const {
    const AccessiblePicture* picture = pictureOf(board());
    return picture ? static_cast<int>(picture->children.size()) : 0;
}

QAccessibleInterface* QtAccessibleBoard::child(int index) const {
    const AccessiblePicture* picture = pictureOf(board());
    if (picture == nullptr || index < 0 || index >= static_cast<int>(picture->children.size())) return nullptr;
    return card(std::next(picture->children.begin(), index)->first);
}

int QtAccessibleBoard::indexOfChild(const QAccessibleInterface* child) const {
    const AccessiblePicture* picture = pictureOf(board());
    const auto* shown = dynamic_cast<const QtAccessibleCard*>(child);
    // Comparing pointers turns away a card of another board that happens to have the same child
    // id.
    if (picture == nullptr || shown == nullptr || madeCard(shown->childId()) != shown) return -1;
    auto found = picture->children.find(shown->childId());
    if (found == picture->children.end()) return -1;
    return static_cast<int>(std::distance(picture->children.begin(), found));
}

QAccessibleInterface* QtAccessibleBoard::childAt(int x, int y) const {
    // Where cards overlap, the first in the picture's order wins. The point and the rectangles are
    // both in screen coordinates.
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* item = child(i);
        if (item != nullptr && item->rect().contains(x, y)) return item;
    }
    return nullptr;
}

QAccessibleInterface* QtAccessibleBoard::focusChild() const {
    const AccessiblePicture* picture = pictureOf(board());
    if (picture == nullptr || picture->focus == ACCESSIBLE_SELF) return nullptr;
    return card(picture->focus);
}

QString QtAccessibleBoard::text(QAccessible::Text which) const {
    const AccessiblePicture* picture = pictureOf(board());
    if (which == QAccessible::Name && picture != nullptr && !picture->name.empty()) {
        return QString::fromStdString(picture->name);
    }
    return QAccessibleWidget::text(which);
}

// A card already made is returned without a look at the picture, so it can still be found after
// its child has left, until forgetCard(). A new one is made only for an id the picture holds.
QtAccessibleCard* QtAccessibleBoard::card(LONG child) const {
    if (QtAccessibleCard* made = madeCard(child)) return made;
    const AccessiblePicture* picture = pictureOf(board());
    if (picture == nullptr || picture->children.count(child) == 0) return nullptr;
    auto* made = new QtAccessibleCard(board(), child);
    cards[child] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QtAccessibleCard* QtAccessibleBoard::madeCard(LONG child) const {
    auto found = cards.find(child);
    if (found == cards.end()) return nullptr;
    // The cast holds because card() alone fills the map, and registers nothing but
    // QtAccessibleCard objects.
    return static_cast<QtAccessibleCard*>(QAccessible::accessibleInterface(found->second));
}

// Deletes the card, so pointers to it end here: tellScreenReaders() sends ObjectDestroyed first.
// An id never asked for has no card and is ignored.
void QtAccessibleBoard::forgetCard(LONG child) {
    auto found = cards.find(child);
    if (found == cards.end()) return;
    QAccessible::deleteAccessibleInterface(found->second);
    cards.erase(found);
}

}  // namespace platform::qt
