// The menu bar mirror: our menu model in Qt actions and menus, updated in place where the shape is unchanged.
#include "platform/qt/qt_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_menu_command.h"
#include "platform/win_user.h"

namespace platform::qt {

namespace {

// Depth 0 is the bar itself, so menus at depths 0 to 7 are read, and one at depth 8 is mirrored as
// empty.
constexpr int MAX_DEPTH = 8;   // a menu that contains itself is cut off here

QString itemText(const MenuItemView& view) { return QString::fromUtf8(view.text.data(), static_cast<qsizetype>(view.text.size())); }

// popup is the submenu's handle, so an item that now opens a different menu counts as another kind
// and is made anew.
bool sameKind(const MenuItemView& a, const MenuItemView& b) { return a.separator == b.separator && a.popup == b.popup; }

// Unchecked items carry no check box at all, as on the program's home platform.
void applyState(QAction* action, const MenuItemView& view) {
    action->setEnabled(!view.grayed);
    if (view.checked) {
        action->setCheckable(true);
        action->setChecked(true);
    } else {
        action->setChecked(false);
        action->setCheckable(false);
    }
}

}  // namespace

QtMenuBarMirror::QtMenuBarMirror(QMenuBar* bar, HWND window) : window(window) { menuBar.widget = bar; }

// The Qt objects belong to the menu bar, which its window deletes.
QtMenuBarMirror::~QtMenuBarMirror() = default;

void QtMenuBarMirror::sync(HMENU root) { syncMenu(menuBar, root, 0); }

// Reads the whole menu into views first, then keeps the leading items of matching kind, removes
// the rest and appends new ones. Popups recurse through makeItem and updateItem.
void QtMenuBarMirror::syncMenu(MirroredMenu& mirrored, HMENU menu, int depth) {
    if (mirrored.menu != menu) {
        for (MirroredItem& item : mirrored.items) removeItem(item);
        mirrored.items.clear();
        mirrored.menu = menu;
    }
    const int count = depth < MAX_DEPTH ? menuItemCount(menu) : 0;
    std::vector<MenuItemView> views;
    views.reserve(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position) views.push_back(menuItemAt(menu, position));

    // New actions can only be appended, so nothing after the first difference is kept. With
    // command, separator, command becoming command, command, kept is 1: two items are removed and
    // one is made.
    size_t kept = 0;
    while (kept < mirrored.items.size() && kept < views.size() && sameKind(mirrored.items[kept].view, views[kept])) ++kept;
    // resize() drops only the records; the Qt objects behind them have to be deleted first.
    for (size_t i = mirrored.items.size(); i > kept; --i) removeItem(mirrored.items[i - 1]);
    mirrored.items.resize(kept);
    for (size_t i = 0; i < kept; ++i) updateItem(mirrored.items[i], views[i], depth);
    for (size_t i = kept; i < views.size(); ++i) mirrored.items.push_back(makeItem(mirrored.widget, views[i], depth));
}

QtMenuBarMirror::MirroredItem QtMenuBarMirror::makeItem(QWidget* container, const MenuItemView& view, int depth) {
    MirroredItem item;
    item.view = view;
    if (view.separator) {
        item.action = new QAction(container);
        item.action->setSeparator(true);
        container->addAction(item.action);
        return item;
    }
    if (view.popup) {
        auto* menu = new QMenu(itemText(view), container);
        item.submenu = std::make_unique<MirroredMenu>();
        item.submenu->widget = menu;
        item.submenu->ownedMenu = menu;
        item.action = menu->menuAction();
        container->addAction(item.action);
        item.action->setEnabled(!view.grayed);
        syncMenu(*item.submenu, view.popup, depth + 1);
        return item;
    }
    item.action = new QtMenuCommand(itemText(view), container);
    item.action->setData(view.id);
    // Keeps macOS from moving the item into the application menu because of its text.
    item.action->setMenuRole(QAction::NoRole);
    applyState(item.action, view);
    QAction* action = item.action;
    // The id is read from the action when it fires, so updateItem can change it without connecting
    // again. The captured mirror must still exist whenever an action fires.
    QObject::connect(action, &QAction::triggered, action, [this, action] { onTriggered(action); });
    container->addAction(action);
    return item;
}

// Called only for items that passed sameKind, so the old view tells which Qt object is there. That
// view is replaced last, because the text and id are compared against it.
void QtMenuBarMirror::updateItem(MirroredItem& item, const MenuItemView& view, int depth) {
    if (item.view.separator) {
        item.view = view;
        return;
    }
    if (item.view.text != view.text) {
        if (item.submenu) item.submenu->ownedMenu->setTitle(itemText(view));
        else static_cast<QtMenuCommand*>(item.action)->setItemText(itemText(view));
    }
    if (item.submenu) {
        item.action->setEnabled(!view.grayed);
        // Runs even when the popup's own text is unchanged, as its items may differ.
        syncMenu(*item.submenu, view.popup, depth + 1);
    } else {
        if (item.view.id != view.id) item.action->setData(view.id);
        applyState(item.action, view);
    }
    item.view = view;
}

void QtMenuBarMirror::removeItem(MirroredItem& item) {
    if (item.submenu) {
        delete item.submenu->ownedMenu;   // takes its menu action and everything in it along
        item.submenu.reset();
    } else {
        delete item.action;
    }
    item.action = nullptr;
}

void QtMenuBarMirror::onTriggered(QAction* action) {
    // Qt flips a checkable action by itself; the program's model decides, so put the mark back.
    if (action->isCheckable()) action->setChecked(!action->isChecked());
    // Only the low 16 bits go out, leaving the high word 0 as for a menu choice: 0x10208 would be
    // posted as 0x0208. Posting lets this handler return before the program reacts, perhaps with a
    // sync that deletes the action.
    const UINT id = action->data().toUInt();
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), 0);
}

}  // namespace platform::qt
