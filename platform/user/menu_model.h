// A read-only view of the menu model behind HMENU handles, for the host that mirrors it.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace platform {

struct MenuItemView {
    std::string text;       // empty for a separator
    UINT id = 0;            // WM_COMMAND id (0 for popups and separators)
    bool grayed = false;
    bool checked = false;
    bool separator = false;
    HMENU popup = nullptr;  // the submenu of a popup item, else null
};

// Items of a menu (a menu bar or a popup); 0 for an unknown handle.
int menuItemCount(HMENU menu);
// The item at position (0-based); a default view for an unknown handle or position.
MenuItemView menuItemAt(HMENU menu, int position);
// The window owning the menu bar (through CreateWindowExA), or null.
HWND menuOwner(HMENU menu);

}  // namespace platform
