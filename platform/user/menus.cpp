// The menu calls: loading menu 101 from the resources, checking, greying, inserting and
// reading items. Each change to a window's menu is mirrored by the window host at once.
#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/resources/resource_names.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/user/menu_store.h"
#include "platform/user/window_store.h"
#include "platform/win_user.h"

using platform::MenuItemLocation;
using platform::MenuItemRecord;

namespace {

constexpr UINT ENABLE_BITS = MF_GRAYED | MF_DISABLED;

// Appends the template's items to menu in order, recursing for popups. A popup is filled
// completely before its item joins the parent, and no host is notified while the tree is being
// built.
void buildMenu(HMENU menu, const std::vector<platform::MenuTemplateItem>& items) {
    for (const platform::MenuTemplateItem& source : items) {
        MenuItemRecord item;
        item.text = source.text != nullptr ? source.text : "";
        // An entry without text also counts as a separator, unless it is a popup, which keeps its
        // children and gets an empty title.
        item.separator = (source.flags & MF_SEPARATOR) != 0 || (source.text == nullptr && (source.flags & MF_POPUP) == 0);
        item.state = source.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        if ((source.flags & MF_POPUP) != 0) {
            item.popup = platform::createMenuRecord();
            // This link lets a later change inside the popup find its way up to the menu bar, and
            // so to the host.
            platform::findMenu(item.popup)->parent = menu;
            buildMenu(item.popup, source.children);
        } else if (!item.separator) {
            // Popups and separators keep id 0, so a search by command passes over the popup items
            // built here and looks only at what is inside them.
            item.id = source.id;
        }
        platform::findMenu(menu)->items.push_back(item);
    }
}

// Returns the item for changing or reading, and fills location with the menu that really holds it,
// which callers need for the notification. Null when nothing matches.
MenuItemRecord* locate(HMENU menu, UINT item, bool byPosition, MenuItemLocation* location) {
    if (!platform::locateMenuItem(menu, item, byPosition, location)) return nullptr;
    return platform::menuItemRecord(*location);
}

// One MFS_GRAYED sets both enable bits, and infoStateFromItem reports MFS_GRAYED if either is set.
// An item that is only MF_DISABLED therefore reads back as MFS_GRAYED.
UINT itemStateFromInfo(UINT fState) {
    UINT state = 0;
    if ((fState & MFS_GRAYED) != 0) state |= MF_GRAYED | MF_DISABLED;
    if ((fState & MFS_CHECKED) != 0) state |= MF_CHECKED;
    return state;
}

UINT infoStateFromItem(UINT state) {
    UINT fState = 0;
    if ((state & ENABLE_BITS) != 0) fState |= MFS_GRAYED;
    if ((state & MF_CHECKED) != 0) fState |= MFS_CHECKED;
    return fState;
}

}  // namespace

// Each successful call builds a fresh, independent tree that belongs to no window yet. Null when
// no resources are installed or none of their menus has that number.
HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
    const platform::ResourceSet* resources = platform::installedResources();
    if (resources == nullptr) return nullptr;
    auto found = resources->menus.find(platform::resourceNumber(name));
    if (found == resources->menus.end()) return nullptr;
    HMENU menu = platform::createMenuRecord();
    buildMenu(menu, found->second.items);
    return menu;
}

HMENU CreatePopupMenu() { return platform::createMenuRecord(); }

BOOL DestroyMenu(HMENU menu) {
    platform::MenuRecord* record = platform::findMenu(menu);
    if (record == nullptr) return FALSE;
    // Read before the tree is destroyed, because record dangles afterwards.
    HWND owner = record->owner;
    platform::destroyMenuTree(menu);
    platform::WindowRecord* window = platform::findWindow(owner);
    // The window may have been given another menu since; only a window still pointing at the
    // destroyed one is cleared, and the host is then told that it has no menu bar.
    if (window != nullptr && window->menu == menu) {
        window->menu = nullptr;
        if (platform::WindowHost* host = platform::windowHost()) host->menuChanged(owner, nullptr);
    }
    return TRUE;
}

// Returns the earlier MF_CHECKED bit, or 0xFFFFFFFF when there is no such item. Since unchecking
// is the absence of the bit, a checked item called with flags 0 is cleared and MF_CHECKED is
// returned.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItemLocation location;
    MenuItemRecord* record = locate(menu, item, (flags & MF_BYPOSITION) != 0, &location);
    if (record == nullptr) return static_cast<DWORD>(-1);
    UINT previous = record->state & MF_CHECKED;
    UINT wanted = flags & MF_CHECKED;
    // Setting the state an item already has does not reach the host, so callers may repeat a
    // setting without causing a menu update.
    if (previous != wanted) {
        record->state = (record->state & ~MF_CHECKED) | wanted;
        platform::notifyMenuChanged(location.menu);
    }
    return previous;
}

// Greyed and disabled are replaced together: flags with neither bit enable the item, whichever of
// the two was set. The result is the earlier pair of bits, 0 for an enabled item, or -1 when the
// item is not found.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItemLocation location;
    MenuItemRecord* record = locate(menu, item, (flags & MF_BYPOSITION) != 0, &location);
    if (record == nullptr) return -1;
    UINT previous = record->state & ENABLE_BITS;
    UINT wanted = flags & ENABLE_BITS;
    if (previous != wanted) {
        record->state = (record->state & ~ENABLE_BITS) | wanted;
        platform::notifyMenuChanged(location.menu);
    }
    return static_cast<BOOL>(previous);
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) return FALSE;
    HMENU target = menu;
    size_t index = 0;
    if (byPosition) {
        platform::MenuRecord* record = platform::findMenu(menu);
        if (record == nullptr) return FALSE;
        // With 3 items, position 1 inserts before the second, while 3 or 0xFFFFFFFF gives index 3,
        // the end.
        index = item < record->items.size() ? item : record->items.size();   // past the end appends
    } else {
        MenuItemLocation location;   // before the item with that command, in the menu holding it
        if (!platform::locateMenuItem(menu, item, false, &location)) return FALSE;
        target = location.menu;
        index = location.index;
    }
    // Fields that fMask does not name are ignored and keep their defaults: empty text, id 0,
    // enabled, unchecked, no popup.
    MenuItemRecord inserted;
    if ((info->fMask & MIIM_STRING) != 0 && info->dwTypeData != nullptr) inserted.text = info->dwTypeData;
    if ((info->fMask & MIIM_ID) != 0) inserted.id = info->wID;
    if ((info->fMask & MIIM_STATE) != 0) inserted.state = itemStateFromInfo(info->fState);
    if ((info->fMask & MIIM_FTYPE) != 0) inserted.separator = (info->fType & MFT_SEPARATOR) != 0;
    if ((info->fMask & MIIM_SUBMENU) != 0 && info->hSubMenu != nullptr) {
        platform::MenuRecord* popup = platform::findMenu(info->hSubMenu);
        // Checked before anything is changed, so a refusal leaves both menus as they were.
        if (popup == nullptr || info->hSubMenu == target) return FALSE;
        popup->parent = target;
        inserted.popup = info->hSubMenu;
    }
    // Looking up target cannot fail here, since both branches above have just found its record.
    std::vector<MenuItemRecord>& items = platform::findMenu(target)->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), inserted);
    platform::notifyMenuChanged(target);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) {
    platform::MenuRecord* record = platform::findMenu(menu);
    return record == nullptr ? -1 : static_cast<int>(record->items.size());
}

// The text follows the two-call protocol: with no buffer (or cch 0) cch receives the text's
// length; with a buffer of cch characters, at most cch - 1 are copied, the copy is
// terminated, and cch receives the number copied.
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info) {
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA)) return FALSE;
    MenuItemLocation location;
    MenuItemRecord* record = locate(menu, item, byPosition != FALSE, &location);
    if (record == nullptr) return FALSE;
    if ((info->fMask & MIIM_STRING) != 0) {
        if (info->dwTypeData == nullptr || info->cch == 0) {
            // The length leaves out the terminator, so the caller must pass one more as cch on the
            // second call.
            info->cch = static_cast<UINT>(record->text.size());
        } else {
            // cch is at least 1 here, so the subtraction cannot wrap. For the text "Open" and cch
            // 3, "Op" and a terminator are written and cch becomes 2.
            size_t copied = std::min<size_t>(record->text.size(), info->cch - 1);
            std::memcpy(info->dwTypeData, record->text.data(), copied);
            info->dwTypeData[copied] = '\0';
            info->cch = static_cast<UINT>(copied);
        }
    }
    if ((info->fMask & MIIM_ID) != 0) info->wID = record->id;
    if ((info->fMask & MIIM_SUBMENU) != 0) info->hSubMenu = record->popup;
    if ((info->fMask & MIIM_STATE) != 0) info->fState = infoStateFromItem(record->state);
    if ((info->fMask & MIIM_FTYPE) != 0) info->fType = record->separator ? MFT_SEPARATOR : MFT_STRING;
    return TRUE;
}

// A popup's state carries its item count in the high byte, as on Windows.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItemLocation location;
    MenuItemRecord* record = locate(menu, item, (flags & MF_BYPOSITION) != 0, &location);
    if (record == nullptr) return static_cast<UINT>(-1);
    UINT state = record->state;
    if (record->separator) state |= MF_SEPARATOR;
    if (record->popup != nullptr) {
        UINT count = static_cast<UINT>(GetMenuItemCount(record->popup));
        // Only the low 8 bits of the count fit: a popup with 5 items adds 0x0500 to the state, and
        // one with 256 items adds 0.
        state |= MF_POPUP | ((count & 0xff) << 8);
    }
    return state;
}

BOOL DrawMenuBar(HWND window) {
    platform::WindowRecord* record = platform::findWindow(window);
    if (record == nullptr) return FALSE;
    // Sent even when nothing has changed, and with a null menu when the window has none, so the
    // host can bring its copy up to date.
    if (platform::WindowHost* host = platform::windowHost()) host->menuChanged(window, record->menu);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    platform::WindowRecord* record = platform::findWindow(window);
    return record == nullptr ? nullptr : record->menu;
}
