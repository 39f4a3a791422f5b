// The menu bar (MAIN_MENU_ID) and the accelerator table (ACCELERATORS_ID).
#include "common/numbers.h"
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
        popup("&Game", {item("&New \tF2", CMD_NEW), item("&Explore Alphabet", CMD_EXPLORE_ALPHABET), item("En&d Game\tEsc", CMD_END_GAME, MF_GRAYED),
                        separator(), item("E&xit", CMD_EXIT)}),
        popup("&Letter Forms", {item("&Initial", LETTER_FORM_INITIAL), item("&Medial", LETTER_FORM_MEDIAL), item("&Final", LETTER_FORM_FINAL), item("Is&olated", LETTER_FORM_ISOLATED)}),
        popup("&Number of Cards", {item("&4 Cards", NUM_CARDS_4), item("&Very Few Cards", NUM_CARDS_VERY_FEW), item("Fe&w Cards", NUM_CARDS_FEW),
                                   item("A Few More &Cards", NUM_CARDS_A_FEW_MORE), item("Man&y Cards", NUM_CARDS_MANY), item("Ve&ry Many Cards", NUM_CARDS_VERY_MANY)}),
        popup("&Matching Mode", {item("&Sound to Sound", MATCHING_SOUND_TO_SOUND), item("&Picture to Picture", MATCHING_PICTURE_TO_PICTURE), item("Picture &to Sound", MATCHING_PICTURE_TO_SOUND),
                                 item("Picture &and Sound", MATCHING_PICTURE_AND_SOUND)}),
        popup("&Study Time", {item("2 Seconds", STUDY_TIME_2_SECONDS), item("4 Seconds", STUDY_TIME_4_SECONDS), item("6 Seconds", STUDY_TIME_6_SECONDS), item("10 Seconds", STUDY_TIME_10_SECONDS),
                              item("15 Seconds", STUDY_TIME_15_SECONDS), item("30 Seconds", STUDY_TIME_30_SECONDS)}),
        popup("&About", {item("A&bout Zarnelo...", CMD_ABOUT), item("Contact the Software Developer...", CMD_CONTACT)}),
    };
    set.menus[MAIN_MENU_ID] = menu;
    set.accelerators[ACCELERATORS_ID] = {
        {platform::FVIRTKEY, VK_ESCAPE, CMD_END_GAME},
        {platform::FVIRTKEY, VK_F2, CMD_NEW},
    };
}
