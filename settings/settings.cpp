// The player's six choices, their selectors with fallbacks, and the check marks of their menus.
#include "settings/settings.h"

#include "letters/arabic_alphabet.h"

namespace {

// Start values; every one of them is also what a missing saved value comes back as.
constexpr int START_MATCHING_MODE = 9012;   // Picture and Sound
constexpr int START_LETTER_FORM = 9033;     // isolated
constexpr int START_STUDY_TIME = 9063;      // 10 seconds
constexpr int START_MEMORY_MODE = MEMORY_MODE_MEMORY_GAME;
constexpr int START_NUM_CARDS = 0;          // snapped to 8 at start-up
constexpr DWORD START_SOUND_ON = 0;

constexpr UINT MATCHING_FIRST = 9010, MATCHING_LAST = 9013;
constexpr UINT LETTER_FORM_FIRST = 9030, LETTER_FORM_LAST = 9033;
constexpr UINT NUM_CARDS_FIRST = 9015, NUM_CARDS_LAST = 9020;
constexpr UINT STUDY_TIME_FIRST = 9060, STUDY_TIME_LAST = 9065;

HMENU settingsMenu = nullptr;               // the main menu, for the check marks
int matchingMode = START_MATCHING_MODE;
int letterForm = START_LETTER_FORM;
int studyTime = START_STUDY_TIME;
int memoryMode = START_MEMORY_MODE;
int numCards = START_NUM_CARDS;
DWORD soundOn = START_SOUND_ON;             // 0 off, anything else on

void mark(UINT id) { CheckMenuItem(settingsMenu, id, MF_BYCOMMAND | MF_CHECKED); }

void clearMarks(UINT first, UINT last) {
    for (UINT id = first; id <= last; ++id) CheckMenuItem(settingsMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
}

bool inRange(uint16_t id, UINT first, UINT last) { return id >= first && id <= last; }

}  // namespace

void setSettingsMenu(HMENU menu) { settingsMenu = menu; }

int getMatchingMode() { return matchingMode; }
int getLetterForm() { return letterForm; }
int getNumCards() { return numCards; }
int getStudyTime() { return studyTime; }
int getMemoryMode() { return memoryMode; }
DWORD isSoundOn() { return soundOn; }

void onMatchingModeSelect(uint16_t id) {
    clearMarks(MATCHING_FIRST, MATCHING_LAST);
    matchingMode = inRange(id, MATCHING_FIRST, MATCHING_LAST) ? id : MATCHING_FIRST;
    mark(matchingMode);
}

void onLetterFormSelect(uint16_t id) {
    clearMarks(LETTER_FORM_FIRST, LETTER_FORM_LAST);
    letterForm = inRange(id, LETTER_FORM_FIRST, LETTER_FORM_LAST) ? id : LETTER_FORM_FIRST;
    mark(letterForm);
}

void onNumCardsSelect(uint16_t id) {
    clearMarks(NUM_CARDS_FIRST, NUM_CARDS_LAST);
    mark(id);
    numCards = numCardsFor(id);
}

void setNumCards(int count) {
    numCards = count;
    snapNumCards();
}

// Maps any count to one of four items; "&4 Cards" and "A Few More &Cards" are never chosen.
void snapNumCards() {
    UINT item;
    if (numCards <= numCardsFor(9016)) {
        item = 9016;
    } else if (numCards <= numCardsFor(9017)) {
        item = 9017;
    } else if (numCards <= numCardsFor(9019)) {
        item = 9019;
    } else {
        item = 9020;
    }
    mark(item);
    numCards = numCardsFor(static_cast<int>(item));
}

void onStudyTimeSelect(uint16_t id) {
    trace("inside onStudyTimeSelect, command %d\n", id);
    studyTime = inRange(id, STUDY_TIME_FIRST, STUDY_TIME_LAST) ? id : STUDY_TIME_FIRST;
    clearMarks(STUDY_TIME_FIRST, STUDY_TIME_LAST);
    mark(studyTime);
}

void onMemorySelect(uint16_t id) {
    trace("inside onMemorySelect \n");
    memoryMode = (id == MEMORY_MODE_MEMORY_GAME || id == MEMORY_MODE_OPEN_GAME) ? static_cast<int>(id) : static_cast<int>(MEMORY_MODE_MEMORY_GAME);
    clearMarks(MEMORY_MODE_MEMORY_GAME, MEMORY_MODE_OPEN_GAME);
    mark(memoryMode);
}

void onSoundToggle() { soundOn = soundOn == 0 ? 1 : 0; }

void setSoundOn(DWORD flag) { soundOn = flag; }

// Twice the alphabet, divided by the item's share and rounded up to an even count.
int numCardsFor(int command) {
    ArabicAlphabet alphabet;
    const int all = 2 * alphabet.numLetters();
    int count;
    switch (command) {
        case 9015: count = 4; break;
        case 9016: count = all / 8; break;
        case 9017: count = all / 4; break;
        case 9018: count = all / 3; break;
        case 9019: count = all / 2; break;
        default: count = all; break;
    }
    return count % 2 != 0 ? count + 1 : count;
}

void applySettingsToMenu() {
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
    numCards = START_NUM_CARDS;
    soundOn = START_SOUND_ON;
}
