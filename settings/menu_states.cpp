// Greys and enables the menu items by phase of play: in game, exploring, game over.
#include "settings/menu_states.h"

#include "settings/settings.h"

namespace {

HMENU menuStatesMenu = nullptr;   // the main menu; every switched item sits in one of its popups

constexpr UINT GREYED = MF_BYCOMMAND | MF_GRAYED;
constexpr UINT ENABLED = MF_BYCOMMAND | MF_ENABLED;

void enable(UINT id, UINT flags) { EnableMenuItem(menuStatesMenu, id, flags); }

}  // namespace

void setMenuStatesMenu(HMENU menu) { menuStatesMenu = menu; }

void enableMenuRange(UINT firstId, UINT lastId, UINT flags) {
    for (UINT id = firstId; id <= lastId; ++id) enable(id, flags);
}

void setInGameMenus() {
    enable(CMD_END_GAME, ENABLED);
    enable(CMD_NEW, GREYED);
    enable(CMD_MY_LETTERS, GREYED);   // its "Practise these" deals a game, as New does
    enable(CMD_EXPLORE_ALPHABET, GREYED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, GREYED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, GREYED);
    // No card of a Sound to Sound game shows a picture, so its letter form has no meaning.
    if (getMatchingMode() == MATCHING_SOUND_TO_SOUND) enableMenuRange(LETTER_FORM_FIRST, LETTER_FORM_LAST, GREYED);
    enableMenuRange(MEMORY_MODE_FIRST, MEMORY_MODE_LAST, GREYED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, GREYED);
}

void setExploreMenus() {
    enable(CMD_END_GAME, ENABLED);
    enable(CMD_NEW, GREYED);
    enable(CMD_MY_LETTERS, GREYED);
    enable(CMD_EXPLORE_ALPHABET, GREYED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, GREYED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, GREYED);
    enableMenuRange(MEMORY_MODE_FIRST, MEMORY_MODE_LAST, GREYED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, GREYED);
}

void setGameOverMenus() {
    enable(CMD_END_GAME, GREYED);
    enable(CMD_NEW, ENABLED);
    enable(CMD_MY_LETTERS, ENABLED);
    enable(CMD_EXPLORE_ALPHABET, ENABLED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, ENABLED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, ENABLED);
    enableMenuRange(LETTER_FORM_FIRST, LETTER_FORM_LAST, ENABLED);
    enableMenuRange(MEMORY_MODE_FIRST, MEMORY_MODE_LAST, ENABLED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, ENABLED);
}

void greyEndGame() { enable(CMD_END_GAME, GREYED); }
