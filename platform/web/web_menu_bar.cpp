// Walks the menu model (platform/user/menu_model.h) into the JSON the page builds its menus from.
#include "platform/web/web_menu_bar.h"

#include "platform/user/menu_model.h"
#include "platform/web/web_json.h"

namespace platform::web {

namespace {

constexpr int MAX_DEPTH = 8;   // a menu that contains itself is cut off here

const char* boolean(bool value) { return value ? "true" : "false"; }

void describeItems(std::string& out, HMENU menu, int depth) {
    out += '[';
    const int count = depth < MAX_DEPTH ? menuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const MenuItemView item = menuItemAt(menu, position);
        if (position > 0) out += ',';
        if (item.separator) {
            out += "{\"separator\":true}";
            continue;
        }
        out += "{\"text\":" + jsonString(item.text) + ",\"grayed\":" + boolean(item.grayed);
        if (item.popup != nullptr) {
            out += ",\"items\":";
            describeItems(out, item.popup, depth + 1);
        } else {
            out += ",\"id\":" + std::to_string(item.id) + ",\"checked\":" + boolean(item.checked);
        }
        out += '}';
    }
    out += ']';
}

}  // namespace

std::string describeMenu(HMENU menu) {
    std::string out;
    describeItems(out, menu, 0);
    return out;
}

}  // namespace platform::web
