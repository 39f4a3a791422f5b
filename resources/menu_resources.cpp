// Menu 101 (the menu bar) and accelerator table 101.
#include "resources/resource_parts.h"

namespace {

using platform::MenuTemplateItem;

MenuTemplateItem item(const char* text, UINT id, UINT flags = 0) {
    MenuTemplateItem entry;
    entry.text = text;
    entry.id = id;
    entry.flags = flags;
    return entry;
}

MenuTemplateItem separator() {
    MenuTemplateItem entry;
    entry.flags = MF_SEPARATOR;
    return entry;
}

MenuTemplateItem popup(const char* text, std::vector<MenuTemplateItem> children) {
    MenuTemplateItem entry;
    entry.text = text;
    entry.flags = MF_POPUP;
    entry.children = std::move(children);
    return entry;
}

}  // namespace

void addMenuResources(platform::ResourceSet& set) {
    platform::MenuTemplate menu;
    menu.items = {
        popup("&Game", {item("&New \tF2", 9004), item("&Explore Alphabet", 9003), item("En&d Game\tEsc", 9024, MF_GRAYED),
                        separator(), item("E&xit", 9001)}),
        popup("&Letter Forms", {item("&Initial", 9030), item("&Medial", 9031), item("&Final", 9032), item("Is&olated", 9033)}),
        popup("&Number of Cards", {item("&4 Cards", 9015), item("&Very Few Cards", 9016), item("Fe&w Cards", 9017),
                                   item("A Few More &Cards", 9018), item("Man&y Cards", 9019), item("Ve&ry Many Cards", 9020)}),
        popup("&Matching Mode", {item("&Sound to Sound", 9010), item("&Picture to Picture", 9011), item("Picture &to Sound", 9013),
                                 item("Picture &and Sound", 9012)}),
        popup("&Study Time", {item("2 Seconds", 9060), item("4 Seconds", 9061), item("6 Seconds", 9062), item("10 Seconds", 9063),
                              item("15 Seconds", 9064), item("30 Seconds", 9065)}),
        popup("&About", {item("A&bout Zarnelo...", 9006), item("Contact the Software Developer...", 9025)}),
    };
    set.menus[101] = menu;
    set.accelerators[101] = {
        {platform::FVIRTKEY, VK_ESCAPE, 9024},
        {platform::FVIRTKEY, VK_F2, 9004},
    };
}
