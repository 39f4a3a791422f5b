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
    // Every text is looked up in the message catalogue as the menu is built.
    menu.items = {
        // TRANSLATORS: in the menus, "&" goes before the letter that Alt and that letter choose;
        // the text after a tab names the key that does the same.
        popup(translate("&Game"), {item(translate("&New \tF2"), CMD_NEW),
                                   item(translate("&Explore Alphabet"), CMD_EXPLORE_ALPHABET),
                                   item(translate("En&d Game\tEsc"), CMD_END_GAME, MF_GRAYED), separator(),
                                   // TRANSLATORS: opens the box that shows how well the learner knows each letter.
                                   item(translate("&My Letters..."), CMD_MY_LETTERS), item(translate("E&xit"), CMD_EXIT)}),
        // TRANSLATORS: the forms a letter takes at the start of a word, inside one, at its end, and on its own.
        popup(translate("&Letter Forms"), {item(translate("&Initial"), LETTER_FORM_INITIAL),
                                           item(translate("&Medial"), LETTER_FORM_MEDIAL),
                                           item(translate("&Final"), LETTER_FORM_FINAL),
                                           item(translate("Is&olated"), LETTER_FORM_ISOLATED)}),
        // TRANSLATORS: the deals: 4, 8, 14, 18, 28 and 56 cards, in this order.
        popup(translate("&Number of Cards"), {item(withDigitsKept(translate("&4 Cards")), NUM_CARDS_4),
                                              item(translate("&Very Few Cards"), NUM_CARDS_VERY_FEW),
                                              item(translate("Fe&w Cards"), NUM_CARDS_FEW),
                                              item(translate("A Few More &Cards"), NUM_CARDS_A_FEW_MORE),
                                              item(translate("Man&y Cards"), NUM_CARDS_MANY),
                                              item(translate("Ve&ry Many Cards"), NUM_CARDS_VERY_MANY)}),
        // TRANSLATORS: what the two cards of a pair show: the letter's sound, its picture, or both.
        popup(translate("&Matching Mode"), {item(translate("&Sound to Sound"), MATCHING_SOUND_TO_SOUND),
                                            item(translate("&Picture to Picture"), MATCHING_PICTURE_TO_PICTURE),
                                            item(translate("Picture &to Sound"), MATCHING_PICTURE_TO_SOUND),
                                            item(translate("Picture &and Sound"), MATCHING_PICTURE_AND_SOUND)}),
        // TRANSLATORS: how long the cards lie face up before they are turned down.
        popup(translate("&Study Time"), {item(withDigitsKept(translate("2 Seconds")), STUDY_TIME_2_SECONDS),
                                         item(withDigitsKept(translate("4 Seconds")), STUDY_TIME_4_SECONDS),
                                         item(withDigitsKept(translate("6 Seconds")), STUDY_TIME_6_SECONDS),
                                         item(withDigitsKept(translate("10 Seconds")), STUDY_TIME_10_SECONDS),
                                         item(withDigitsKept(translate("15 Seconds")), STUDY_TIME_15_SECONDS),
                                         item(withDigitsKept(translate("30 Seconds")), STUDY_TIME_30_SECONDS)}),
        popup(translate("&About"), {item(translate("A&bout Zarnelo..."), CMD_ABOUT),
                                    item(translate("Contact the Software Developer..."), CMD_CONTACT)}),
    };
    set.menus[MAIN_MENU_ID] = menu;
    set.accelerators[ACCELERATORS_ID] = {
        {platform::FVIRTKEY, VK_ESCAPE, CMD_END_GAME},
        {platform::FVIRTKEY, VK_F2, CMD_NEW},
    };
}
