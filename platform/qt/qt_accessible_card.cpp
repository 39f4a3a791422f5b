// A card as the screen readers see it: its name and place from the window's accessible
// picture, focusable, focused while it carries the red frame and the board has the keyboard.
#include "platform/qt/qt_accessible_card.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

#include "platform/host.h"
#include "platform/qt/qt_client_widget.h"

namespace platform::qt {

namespace {

// Null when the board is gone, the window has no picture, or the picture no longer holds the id.
// The result points into the picture itself, so callers read it at once and don't keep it.
const AccessibleChild* pictureChild(const QtClientWidget* board, LONG child) {
    if (board == nullptr) return nullptr;
    const AccessiblePicture* picture = accessiblePicture(board->platformWindow());
    if (picture == nullptr) return nullptr;
    auto found = picture->children.find(child);
    return found == picture->children.end() ? nullptr : &found->second;
}

}  // namespace

QtAccessibleCard::QtAccessibleCard(QtClientWidget* board, LONG id) : board(board), id(id) {}

QWindow* QtAccessibleCard::window() const { return board ? board->window()->windowHandle() : nullptr; }

QAccessibleInterface* QtAccessibleCard::parent() const {
    return board ? QAccessible::queryAccessibleInterface(board.data()) : nullptr;
}

QString QtAccessibleCard::text(QAccessible::Text which) const {
    const AccessibleChild* shown = pictureChild(board, id);
    if (which != QAccessible::Name || shown == nullptr) return QString();
    return QString::fromStdString(shown->name);
}

QRect QtAccessibleCard::rect() const {
    const AccessibleChild* shown = pictureChild(board, id);
    if (shown == nullptr) return QRect();
    const RECT& area = shown->area;
    // The area is relative to the board, so its corner is moved to screen coordinates. Right and
    // bottom lie just outside: left 10 and right 90 give a width of 80. A child that was found
    // implies a live board.
    return QRect(board->mapToGlobal(QPoint(area.left, area.top)), QSize(area.right - area.left, area.bottom - area.top));
}

QAccessible::State QtAccessibleCard::state() const {
    QAccessible::State state;
    state.focusable = true;
    const AccessiblePicture* picture = board ? accessiblePicture(board->platformWindow()) : nullptr;
    // A card can outlive its place in the picture until the board forgets it; meanwhile it reports
    // itself invisible and never focused.
    if (picture == nullptr || picture->children.count(id) == 0) {
        state.invisible = true;
        return state;
    }
    state.focused = picture->focus == id && board->hasFocus();
    return state;
}

}  // namespace platform::qt
