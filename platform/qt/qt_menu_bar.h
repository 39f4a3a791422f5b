// Mirrors our menu model (platform/menu_model.h) in a QMenuBar: texts, accelerator column, checks, greying.
#pragma once

#include <memory>
#include <vector>

#include "platform/user/menu_model.h"
#include "platform/win_types.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform::qt {

// Each sync walks the model and changes only what differs: items whose kind (command,
// separator, popup) stays the same are updated in place, the rest of a menu from the
// first difference on is made anew. A chosen item posts WM_COMMAND with its id; the
// accelerator after "\t" is only shown (QtMenuCommand), the keys themselves go through the
// program's accelerator table.
class QtMenuBarMirror {
public:
    QtMenuBarMirror(QMenuBar* bar, HWND window);
    ~QtMenuBarMirror();
    QtMenuBarMirror(const QtMenuBarMirror&) = delete;
    QtMenuBarMirror& operator=(const QtMenuBarMirror&) = delete;

    void sync(HMENU root);

private:
    struct MirroredMenu;
    struct MirroredItem {
        MenuItemView view;
        QAction* action = nullptr;
        std::unique_ptr<MirroredMenu> submenu;   // for a popup item
    };
    struct MirroredMenu {
        HMENU menu = nullptr;
        QWidget* widget = nullptr;               // the QMenuBar or a QMenu
        QMenu* ownedMenu = nullptr;              // the QMenu of a popup (deleted with its item)
        std::vector<MirroredItem> items;
    };

    void syncMenu(MirroredMenu& mirrored, HMENU menu, int depth);
    MirroredItem makeItem(QWidget* container, const MenuItemView& view, int depth);
    void updateItem(MirroredItem& item, const MenuItemView& view, int depth);
    static void removeItem(MirroredItem& item);
    void onTriggered(QAction* action);

    HWND window;
    MirroredMenu menuBar;
};

}  // namespace platform::qt
