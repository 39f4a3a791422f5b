// Inside the platform layer: the menu records behind HMENU handles. Menus are used on the
// window thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct MenuItemRecord {
    std::string text;
    UINT id = 0;                 // command id; popups match a command only when given one
    UINT state = 0;              // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    HMENU popup = nullptr;
};

struct MenuRecord {
    std::vector<MenuItemRecord> items;
    HWND owner = nullptr;        // the window whose menu bar this is
    HMENU parent = nullptr;      // the menu holding this one as a popup
};

struct MenuItemLocation {
    HMENU menu = nullptr;        // the menu that holds the item itself
    size_t index = 0;
};

HMENU createMenuRecord();
MenuRecord* findMenu(HMENU menu);
void destroyMenuTree(HMENU menu);   // the menu and every popup below it
// By position in menu itself, or by command id in menu and every popup below it
// (depth first, an item before its popup's items).
bool locateMenuItem(HMENU menu, UINT item, bool byPosition, MenuItemLocation* location);
MenuItemRecord* menuItemRecord(const MenuItemLocation& location);
// Tells the window host that a menu changed, if it sits in a window's menu bar.
void notifyMenuChanged(HMENU menu);
// Window creation and destruction.
void attachMenu(HMENU menu, HWND window);
void detachMenus(HWND window);

}  // namespace platform
