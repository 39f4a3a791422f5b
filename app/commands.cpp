// The menu commands of the main window: the game's top-level actions and the settings.
#include "app/commands.h"

#include <vector>

#include "app/current_table.h"
#include "app/window_cursor.h"
#include "board/alphabet_explorer.h"
#include "board/game.h"
#include "board/open_table.h"
#include "board/table.h"
#include "common/numbers.h"
#include "dialogs/about_dialog.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/my_letters_dialog.h"
#include "progress/practice_alphabet.h"
#include "progress/practice_rule.h"
#include "progress/progress.h"
#include "settings/font_menu.h"
#include "settings/menu_states.h"
#include "settings/settings.h"

namespace {

void exitProgram(HWND window, unsigned) { PostMessageA(window, WM_CLOSE, 0, 0); }
void exploreAlphabet(HWND window, unsigned) { onExploreAlphabet(window); }
void newGame(HWND window, unsigned) { onNewGame(window); }
void showAbout(HWND window, unsigned) { AboutDialog().show(window); }
void selectMatchingMode(HWND, unsigned id) { onMatchingModeSelect(static_cast<uint16_t>(id)); }
void selectNumCards(HWND, unsigned id) { onNumCardsSelect(static_cast<uint16_t>(id)); }
void toggleSound(HWND, unsigned) { onSoundToggle(); }
void endGame(HWND window, unsigned) { onEndGame(window); }
void showContact(HWND window, unsigned) { ContactDialog().show(window); }
void selectMemoryMode(HWND, unsigned id) { onMemorySelect(static_cast<uint16_t>(id)); }
void selectStudyTime(HWND, unsigned id) { onStudyTimeSelect(static_cast<uint16_t>(id)); }
void keepLetterForm(HWND, unsigned id) { onLetterFormSelect(static_cast<uint16_t>(id)); }

// The My Letters box; its "Practise these" deals the practice game once the box has closed.
void showMyLetters(HWND window, unsigned) {
    if (MyLettersDialog().show(window) == IDC_PRACTISE) onPractise(window);
}

// A letter form acts at once on the cards already on the table.
void selectLetterForm(HWND window, unsigned id) {
    keepLetterForm(window, id);
    if (Table* board = getCurrentTable()) board->applyLetterForm(id);
}

struct CommandRange {
    unsigned first;
    unsigned last;
    void (*action)(HWND window, unsigned id);
    void (*keepSetting)(HWND window, unsigned id) = nullptr;   // the stored setting alone; null: none
};

const CommandRange commands[] = {
    {CMD_EXIT, CMD_EXIT, exitProgram},
    {CMD_EXPLORE_ALPHABET, CMD_EXPLORE_ALPHABET, exploreAlphabet},
    {CMD_NEW, CMD_NEW, newGame},
    {CMD_ABOUT, CMD_ABOUT, showAbout},
    {MATCHING_FIRST, MATCHING_LAST, selectMatchingMode, selectMatchingMode},
    {NUM_CARDS_FIRST, NUM_CARDS_LAST, selectNumCards, selectNumCards},
    {CMD_SOUND_TOGGLE, CMD_SOUND_TOGGLE, toggleSound, toggleSound},
    {CMD_END_GAME, CMD_END_GAME, endGame},
    {CMD_CONTACT, CMD_CONTACT, showContact},
    {CMD_MY_LETTERS, CMD_MY_LETTERS, showMyLetters},
    {LETTER_FORM_FIRST, LETTER_FORM_LAST, selectLetterForm, keepLetterForm},
    {MEMORY_MODE_MEMORY_GAME, MEMORY_MODE_OPEN_GAME, selectMemoryMode, selectMemoryMode},
    {STUDY_TIME_FIRST, STUDY_TIME_LAST, selectStudyTime, selectStudyTime},
};

const CommandRange* rangeOf(unsigned id) {
    for (const CommandRange& command : commands) {
        if (id >= command.first && id <= command.last) return &command;
    }
    return nullptr;
}

// The font items follow one another from CMD_FONT_FIRST, as many as the font menu made; the face acts
// at once on the picture cards already on the table.
bool selectFont(unsigned id) {
    const int count = getFontCount();
    if (id < CMD_FONT_FIRST || id >= CMD_FONT_FIRST + static_cast<unsigned>(count)) return false;
    onFontSelect(static_cast<uint16_t>(id), count);
    if (Table* board = getCurrentTable()) board->refreshPictures();
    return true;
}

// A new memory or open game, dealt from letters (the board's own alphabet when null).
void dealGame(HWND window, Alphabet* letters) {
    trace("New custom game selected\n");
    setInGameMenus();
    trace("deleting table....\n");
    traceFlush();
    deleteCurrentTable();
    trace("deleted table.\n");
    traceFlush();
    Table* board = getMemoryMode() == MEMORY_MODE_MEMORY_GAME ? new Table(window, getBusyCursor())
                                                               : new OpenTable(window, getBusyCursor());
    if (letters != nullptr) board->dealFrom(letters);
    setCurrentTable(board);
    beginProgressGame();
    trace("created new table.\n");
    traceFlush();
    trace("starting new game.\n");
    traceFlush();
    board->startGame();
}

}  // namespace

void onCommand(HWND window, unsigned id) {
    id &= 0xFFFF;
    if (const CommandRange* command = rangeOf(id)) {
        command->action(window, id);
        return;
    }
    selectFont(id);
}

void applyWaitingSettingCommands(HWND window) {
    MSG msg{};
    while (PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE | PM_QS_POSTMESSAGE)) {
        const unsigned id = LOWORD(msg.wParam);
        const CommandRange* command = rangeOf(id);
        if (command != nullptr && command->keepSetting != nullptr) {
            trace("command %u kept before the end\n", id);
            command->keepSetting(window, id);
        } else {
            trace("command %u dropped at the end\n", id);
        }
    }
}

void onNewGame(HWND window) { dealGame(window, nullptr); }

void onPractise(HWND window) {
    const std::vector<uint32_t> letters =
        choosePracticeLetters(progressRecord(), static_cast<LetterForm>(getLetterForm()), getNumCards() / 2);
    dealGame(window, new PracticeAlphabet(letters));
}

void onExploreAlphabet(HWND window) {
    setExploreMenus();
    deleteCurrentTable();
    Table* board = new AlphabetExplorer(window, getBusyCursor());
    setCurrentTable(board);
    board->startGame();
}

void onEndGame(HWND /*window*/) {
    Table* board = getCurrentTable();
    if (board == nullptr) return;
    // endGame frees the card array; the placing timer may still hold it.
    Card** cards = board->getCards();
    board->endGame(true);
    stopTimersFor(cards);
    deleteCurrentTable();
}

void onLButtonUp(LPARAM lParam) {
    // Each half is a signed 16-bit number: a release left of or above the window is negative.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    if (!Game::isRunning()) return;
    if (Table* board = getCurrentTable()) {
        board->onClick(x, y);
    } else {
        trace("table is NULL\n");
    }
}
