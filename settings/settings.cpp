// The player's six choices, their selectors with fallbacks, and the check marks of their menus.
#include "settings/settings.h"

#include "letters/arabic_alphabet.h"

namespace {

// Start values; every one of them is also what a missing saved value comes back as.
constexpr int START_MATCHING_MODE = MATCHING_PICTURE_AND_SOUND;
constexpr int START_LETTER_FORM = LETTER_FORM_ISOLATED;
constexpr int START_STUDY_TIME = STUDY_TIME_10_SECONDS;
constexpr int START_MEMORY_MODE = MEMORY_MODE_MEMORY_GAME;
constexpr int START_NUM_CARDS = 0;          // snapped to 8 at start-up
constexpr DWORD START_SOUND_ON = 0;

HMENU settingsMenu = nullptr;               // the main menu, for the check marks
// The four modes hold menu command ids, so one number serves as the choice, the item to check and
// the value saved. numCards differs: it holds a count of cards, not an id.
int matchingMode = START_MATCHING_MODE;
int letterForm = START_LETTER_FORM;
int studyTime = START_STUDY_TIME;
int memoryMode = START_MEMORY_MODE;
int numCards = START_NUM_CARDS;
DWORD soundOn = START_SOUND_ON;             // 0 off, anything else on

void mark(UINT id) { CheckMenuItem(settingsMenu, id, MF_BYCOMMAND | MF_CHECKED); }

void clearMarks(UINT first, UINT last) {
    // Both ends are included, so every id from first to last must belong to the one group.
    for (UINT id = first; id <= last; ++id) CheckMenuItem(settingsMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
}

bool inRange(uint16_t id, UINT first, UINT last) { return id >= first && id <= last; }

}  // namespace

// Only stores the handle. The marks for the current choices appear when applySettingsToMenu runs,
// so call this first.
void setSettingsMenu(HMENU menu) { settingsMenu = menu; }

int getMatchingMode() { return matchingMode; }
int getLetterForm() { return letterForm; }
int getNumCards() { return numCards; }
int getStudyTime() { return studyTime; }
int getMemoryMode() { return memoryMode; }
DWORD isSoundOn() { return soundOn; }

void onMatchingModeSelect(uint16_t id) {
    clearMarks(MATCHING_FIRST, MATCHING_LAST);
    // A saved value also arrives here, cut to 16 bits, so an id outside the group becomes the
    // group's first item.
    matchingMode = inRange(id, MATCHING_FIRST, MATCHING_LAST) ? id : int{MATCHING_FIRST};
    // Marks the stored id, not the one passed in, so the check mark agrees with the fallback.
    mark(matchingMode);
}

void onLetterFormSelect(uint16_t id) {
    clearMarks(LETTER_FORM_FIRST, LETTER_FORM_LAST);
    letterForm = inRange(id, LETTER_FORM_FIRST, LETTER_FORM_LAST) ? id : int{LETTER_FORM_FIRST};
    mark(letterForm);
}

void onNumCardsSelect(uint16_t id) {
    clearMarks(NUM_CARDS_FIRST, NUM_CARDS_LAST);
    mark(id);
    // There is no range check here: numCardsFor gives an id it has no case for the full count.
    numCards = numCardsFor(id);
}

void setNumCards(int count) {
    numCards = count;
    snapNumCards();
}

// Maps any count to one of four items; "&4 Cards" and "A Few More &Cards" are never chosen.
void snapNumCards() {
    UINT item;
    // The limits must be tested in rising order, as the first one that is large enough wins. With
    // 28 letters they are 8, 14 and 28: a count of 18 becomes 28, 4 becomes 8, and so does zero or
    // a negative count.
    if (numCards <= numCardsFor(NUM_CARDS_VERY_FEW)) {
        item = NUM_CARDS_VERY_FEW;
    } else if (numCards <= numCardsFor(NUM_CARDS_FEW)) {
        item = NUM_CARDS_FEW;
    } else if (numCards <= numCardsFor(NUM_CARDS_MANY)) {
        item = NUM_CARDS_MANY;
    } else {
        item = NUM_CARDS_VERY_MANY;
    }
    mark(item);
    // Storing the item's own count makes a second snap change nothing.
    numCards = numCardsFor(static_cast<int>(item));
}

void onStudyTimeSelect(uint16_t id) {
    trace("inside onStudyTimeSelect, command %d\n", id);
    studyTime = inRange(id, STUDY_TIME_FIRST, STUDY_TIME_LAST) ? id : int{STUDY_TIME_FIRST};
    clearMarks(STUDY_TIME_FIRST, STUDY_TIME_LAST);
    mark(studyTime);
}

void onMemorySelect(uint16_t id) {
    trace("inside onMemorySelect \n");
    memoryMode = inRange(id, MEMORY_MODE_FIRST, MEMORY_MODE_LAST) ? static_cast<int>(id) : static_cast<int>(MEMORY_MODE_FIRST);
    clearMarks(MEMORY_MODE_FIRST, MEMORY_MODE_LAST);
    mark(memoryMode);
}

// Any nonzero value, such as a loaded 5, turns to 0; the next toggle gives 1.
void onSoundToggle() { soundOn = soundOn == 0 ? 1 : 0; }

void setSoundOn(DWORD flag) { soundOn = flag; }

// Twice the alphabet, divided by the item's share and rounded up to an even count.
int numCardsFor(int command) {
    ArabicAlphabet alphabet;
    const int all = 2 * alphabet.numLetters();
    int count;
    switch (command) {
        case NUM_CARDS_4: count = 4; break;
        case NUM_CARDS_VERY_FEW: count = all / 8; break;
        case NUM_CARDS_FEW: count = all / 4; break;
        case NUM_CARDS_A_FEW_MORE: count = all / 3; break;
        case NUM_CARDS_MANY: count = all / 2; break;
        default: count = all; break;
    }
    // The divisions above drop the remainder first: 56 / 8 is 7, raised to 8, while 56 / 3 is 18
    // and stays.
    return count % 2 != 0 ? count + 1 : count;
}

void applySettingsToMenu() {
    // The count goes through the snap because the select handler expects an id. The other choices
    // pass through their own handlers, which check the range and set the mark.
    snapNumCards();
    onLetterFormSelect(static_cast<uint16_t>(letterForm));
    onMatchingModeSelect(static_cast<uint16_t>(matchingMode));
    onStudyTimeSelect(static_cast<uint16_t>(studyTime));
    onMemorySelect(static_cast<uint16_t>(memoryMode));
}

void resetSettingsForTests() {
    settingsMenu = nullptr;
    matchingMode = START_MATCHING_MODE;
    letterForm = START_LETTER_FORM;
    studyTime = START_STUDY_TIME;
    memoryMode = START_MEMORY_MODE;
    // Back to 0, not 8: the count needs snapping again, as at start-up.
    numCards = START_NUM_CARDS;
    soundOn = START_SOUND_ON;
}
