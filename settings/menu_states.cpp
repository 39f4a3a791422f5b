// Greys and enables the menu items by phase of play: in game, exploring, game over.
#include "settings/menu_states.h"

#include "settings/settings.h"

namespace {

HMENU menuStatesMenu = nullptr;   // the main menu; every switched item sits in one of its popups

constexpr UINT GREYED = MF_BYCOMMAND | MF_GRAYED;
constexpr UINT ENABLED = MF_BYCOMMAND | MF_ENABLED;

constexpr UINT END_GAME = 9024, NEW_GAME = 9004, EXPLORE_ALPHABET = 9003;
constexpr UINT NUM_CARDS_FIRST = 9015, NUM_CARDS_LAST = 9020;
constexpr UINT MATCHING_FIRST = 9010, MATCHING_LAST = 9013;
constexpr UINT LETTER_FORM_FIRST = 9030, LETTER_FORM_LAST = 9033;
constexpr UINT MEMORY_FIRST = 9040, MEMORY_LAST = 9041;
constexpr UINT STUDY_TIME_FIRST = 9060, STUDY_TIME_LAST = 9065;
constexpr int SOUND_TO_SOUND = 9010;

void enable(UINT id, UINT flags) { EnableMenuItem(menuStatesMenu, id, flags); }

}  // namespace

void setMenuStatesMenu(HMENU menu) { menuStatesMenu = menu; }

void enableMenuRange(UINT firstId, UINT lastId, UINT flags) {
    for (UINT id = firstId; id <= lastId; ++id) enable(id, flags);
}

void setInGameMenus() {
    enable(END_GAME, ENABLED);
    enable(NEW_GAME, GREYED);
    enable(EXPLORE_ALPHABET, GREYED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, GREYED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, GREYED);
    // No card of a Sound to Sound game shows a picture, so its letter form has no meaning.
    if (getMatchingMode() == SOUND_TO_SOUND) enableMenuRange(LETTER_FORM_FIRST, LETTER_FORM_LAST, GREYED);
    enableMenuRange(MEMORY_FIRST, MEMORY_LAST, GREYED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, GREYED);
}

void setExploreMenus() {
    enable(END_GAME, ENABLED);
    enable(NEW_GAME, GREYED);
    enable(EXPLORE_ALPHABET, GREYED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, GREYED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, GREYED);
    enableMenuRange(MEMORY_FIRST, MEMORY_LAST, GREYED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, GREYED);
}

void setGameOverMenus() {
    enable(END_GAME, GREYED);
    enable(NEW_GAME, ENABLED);
    enable(EXPLORE_ALPHABET, ENABLED);
    enableMenuRange(NUM_CARDS_FIRST, NUM_CARDS_LAST, ENABLED);
    enableMenuRange(MATCHING_FIRST, MATCHING_LAST, ENABLED);
    enableMenuRange(LETTER_FORM_FIRST, LETTER_FORM_LAST, ENABLED);
    enableMenuRange(MEMORY_FIRST, MEMORY_LAST, ENABLED);
    enableMenuRange(STUDY_TIME_FIRST, STUDY_TIME_LAST, ENABLED);
}

void greyEndGame() { enable(END_GAME, GREYED); }
