// The main window's procedure: hands each message to a small handler; start-up and shut-down.
#include "app/main_window.h"

#include "app/commands.h"
#include "app/current_table.h"
#include "app/window_cursor.h"
#include "board/table.h"
#include "cards/card_artwork.h"
#include "common/numbers.h"
#include "progress/progress.h"
#include "screen/back_buffer.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "timers/flip_over_timer.h"

namespace {

void onPaint(HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    presentBackBuffer();
    EndPaint(window, &paint);
}

// Keys go to the current board's keyboard selection; with no board they do nothing.
void onKeyDown(WPARAM key) {
    Table* board = getCurrentTable();
    if (board == nullptr) return;
    switch (key) {
        case VK_RETURN: board->activateFocused(); break;
        case VK_END: board->focusLast(); break;
        case VK_HOME: board->focusFirst(); break;
        case VK_LEFT: board->focusNext(); break;
        case VK_UP: board->focusUp(); break;
        case VK_RIGHT: board->focusPrevious(); break;
        case VK_DOWN: board->focusDown(); break;
        default: break;
    }
}

void onTurnCardsDown() {
    if (Table* board = getCurrentTable()) board->turnCardsDown(FlipOverTimer::getCards());
}

void onPlaceNextCard() {
    if (Table* board = getCurrentTable()) board->placeNextCard();
}

}  // namespace

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: onCreate(window); return 1;
        case WM_DESTROY: onDestroy(window); return 1;
        case WM_ENDSESSION: onEndSession(window, wParam, lParam); return 0;
        case WM_SIZE: onSize(window); return 1;
        case WM_PAINT: onPaint(window); return 1;
        case WM_SETCURSOR: return 1;   // the cursor stays as the BusyCursor last set it
        case WM_KEYDOWN: onKeyDown(wParam); return 1;
        case WM_CHAR: return 1;
        case WM_COMMAND: onCommand(window, LOWORD(wParam)); return 1;
        case WM_LBUTTONUP: onLButtonUp(lParam); return 1;
        case MSG_GAME_OVER_SHOWN: return 1;
        case MSG_TURN_CARDS_DOWN: onTurnCardsDown(); return 1;
        case MSG_BOARD_CLOSED: return 1;
        case MSG_PLACE_NEXT_CARD: onPlaceNextCard(); return 1;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void onCreate(HWND window) {
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    createCardBrushes();
    makeBusyCursor(window);
    if (!initGraphics(window)) {
        MessageBoxA(nullptr, translate("Error: failed to initialize Graphics."), translate("Error!"), MB_ICONEXCLAMATION);
    }
    openSettingsKey();
    applySettingsToMenu();
    buildFontMenu(window);
    // TRANSLATORS: what a screen reader calls the window's area below the menu bar, which holds the cards.
    setAccessibleChild(window, ACCESSIBLE_SELF, translate("Cards"), RECT{});
}

// The process may end without WM_DESTROY (the session or the display has gone): keep the
// settings and the learner's progress now, as the destruction handler would. The key stays
// open for that handler. A command another program was told was taken, and which changes a
// setting, is in the file then too, though the window never got to it.
void onEndSession(HWND window, WPARAM ending, LPARAM how) {
    if (!ending) return;
    if ((how & ENDSESSION_CRITICAL) != 0) applyWaitingSettingCommands(window);
    trace("onEndSession: saving the settings\n");
    saveSettings();
    saveProgress();
}

void onDestroy(HWND /*window*/) {
    deleteCardBrushes();
    deleteCurrentTable();
    closeSettingsKey();
    saveProgress();
    deleteBusyCursor();
    PostQuitMessage(0);
}
