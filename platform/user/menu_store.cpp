// The menu records behind HMENU handles, their look-up by position and command, and the
// read-only view the window host mirrors.
#include "platform/user/menu_store.h"

#include <map>
#include <memory>

#include "platform/host.h"
#include "platform/reset_hooks.h"
#include "platform/user/menu_model.h"

namespace platform {
namespace {

constexpr uintptr_t MENU_HANDLE_BASE = 0x02000000;
constexpr int MAX_MENU_DEPTH = 16;   // guards the walks against a popup placed inside itself

// Each record sits on the heap under its handle number, so a MenuRecord pointer stays valid while
// other menus come and go, until that menu itself is erased.
struct Store {
    std::map<uintptr_t, std::unique_ptr<MenuRecord>> menus;
    uintptr_t nextHandle = MENU_HANDLE_BASE;
};

// Never destroyed: a setting kept as the process exits still marks its menu item.
Store& store() {
    static Store* instance = new Store;
    return *instance;
}

// nextHandle keeps counting, so a handle kept from before the reset finds no record rather than a
// newer menu.
void resetMenuStore() { store().menus.clear(); }

[[maybe_unused]] const bool registered = (onResetForTests(&resetMenuStore), true);

// On success location names the menu that directly holds the match, which may be a popup far below
// the one passed in; on failure it is left untouched.
bool locateByCommand(HMENU menu, UINT command, int depth, MenuItemLocation* location) {
    MenuRecord* record = findMenu(menu);
    if (record == nullptr || depth > MAX_MENU_DEPTH) return false;
    for (size_t i = 0; i < record->items.size(); ++i) {
        const MenuItemRecord& item = record->items[i];
        // A popup without an id carries 0 and must not answer a search for command 0, while a
        // plain item with id 0 does.
        bool matches = !item.separator && item.id == command && (item.popup == nullptr || item.id != 0);
        if (matches) {
            *location = {menu, i};
            return true;
        }
        if (item.popup != nullptr && locateByCommand(item.popup, command, depth + 1, location)) return true;
    }
    return false;
}

// Climbs the parent links until a menu with an owning window turns up. Null when the chain ends
// first, as for a popup not yet inserted anywhere.
HMENU menuBarOf(HMENU menu) {
    for (int depth = 0; depth <= MAX_MENU_DEPTH; ++depth) {
        MenuRecord* record = findMenu(menu);
        if (record == nullptr) return nullptr;
        if (record->owner != nullptr) return menu;
        menu = record->parent;
    }
    return nullptr;
}

}  // namespace

HMENU createMenuRecord() {
    Store& s = store();
    // Incremented before use, so the first handle is 0x02000001 and a destroyed menu's number is
    // not handed out again.
    uintptr_t number = ++s.nextHandle;
    s.menus[number] = std::make_unique<MenuRecord>();
    return reinterpret_cast<HMENU>(number);
}

MenuRecord* findMenu(HMENU menu) {
    Store& s = store();
    auto found = s.menus.find(reinterpret_cast<uintptr_t>(menu));
    return found == s.menus.end() ? nullptr : found->second.get();
}

void destroyMenuTree(HMENU menu) {
    std::vector<HMENU> pending{menu};
    while (!pending.empty()) {
        HMENU next = pending.back();
        pending.pop_back();
        MenuRecord* record = findMenu(next);
        if (record == nullptr) continue;
        for (const MenuItemRecord& item : record->items) {
            if (item.popup != nullptr) pending.push_back(item.popup);
        }
        // The popups were queued first because erasing frees the items. A handle queued twice
        // finds no record the second time and is skipped, so the loop ends even if popups form a
        // circle.
        store().menus.erase(reinterpret_cast<uintptr_t>(next));
    }
}

bool locateMenuItem(HMENU menu, UINT item, bool byPosition, MenuItemLocation* location) {
    if (!byPosition) return locateByCommand(menu, item, 0, location);
    MenuRecord* record = findMenu(menu);
    if (record == nullptr || item >= record->items.size()) return false;
    *location = {menu, item};
    return true;
}

// The result points into the items vector: inserting into that menu or destroying it can leave the
// pointer dangling.
MenuItemRecord* menuItemRecord(const MenuItemLocation& location) {
    MenuRecord* record = findMenu(location.menu);
    if (record == nullptr || location.index >= record->items.size()) return nullptr;
    return &record->items[location.index];
}

void notifyMenuChanged(HMENU menu) {
    HMENU bar = menuBarOf(menu);
    WindowHost* host = windowHost();
    if (bar == nullptr || host == nullptr) return;
    // The host gets the whole bar even for a change deep inside a popup. menuBarOf has just found
    // this record, so it is not null.
    host->menuChanged(findMenu(bar)->owner, bar);
}

void attachMenu(HMENU menu, HWND window) {
    MenuRecord* record = findMenu(menu);
    if (record != nullptr) record->owner = window;
}

void detachMenus(HWND window) {
    for (auto& entry : store().menus) {
        // Only the link to the window is cut; the records stay until their menu is destroyed.
        if (entry.second->owner == window) entry.second->owner = nullptr;
    }
}

int menuItemCount(HMENU menu) {
    MenuRecord* record = findMenu(menu);
    return record == nullptr ? 0 : static_cast<int>(record->items.size());
}

MenuItemView menuItemAt(HMENU menu, int position) {
    MenuItemView view;
    MenuRecord* record = findMenu(menu);
    if (record == nullptr || position < 0 || static_cast<size_t>(position) >= record->items.size()) return view;
    const MenuItemRecord& item = record->items[static_cast<size_t>(position)];
    view.text = item.text;
    view.id = item.id;
    view.grayed = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
    view.checked = (item.state & MF_CHECKED) != 0;
    view.separator = item.separator;
    view.popup = item.popup;
    return view;
}

HWND menuOwner(HMENU menu) {
    MenuRecord* record = findMenu(menu);
    return record == nullptr ? nullptr : record->owner;
}

}  // namespace platform
