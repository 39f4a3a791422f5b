// The study-time timer: counts idle passes, then sends MSG_TURN_CARDS_DOWN so that the board turns its cards down.
#include "timers/flip_over_timer.h"

#include "common/numbers.h"
#include "settings/menu_states.h"
#include "timers/busy_cursor.h"

namespace {

int timeLeft = 0;                 // ticks still to wait; tested before it is decreased
Card** cards = nullptr;           // the board's card array; null: expiry sends nothing
HWND window = nullptr;            // receives the expiry message
BusyCursor* cursor = nullptr;     // busy while running, normal when stopped
bool running = false;             // whether the main loop ticks this timer

void setRunning(bool value) {
    running = value;
    if (cursor == nullptr) {
        trace("the cursor is NULL inside FlipOverTimer");
    } else if (value) {
        cursor->setBusy();
    } else {
        cursor->setNormal();
    }
}

}  // namespace

void FlipOverTimer::setTimer(int ticks, Card** cardArray, HWND receiver, BusyCursor* busyCursor) {
    cards = cardArray;
    timeLeft = ticks;
    window = receiver;
    cursor = busyCursor;
    setRunning(true);
    trace("timeLeft: %d\n", timeLeft);
    if (busyCursor == nullptr) trace("Null cursor in setTimer!");
}

bool FlipOverTimer::isRunning() { return running; }

int FlipOverTimer::tick() {
    if (timeLeft < 1) {
        if (cards != nullptr) {
            SendMessageA(window, MSG_TURN_CARDS_DOWN, 0, 0);
            setInGameMenus();
        }
        setRunning(false);
    }
    --timeLeft;
    return timeLeft;
}

void FlipOverTimer::cancel() {
    trace("FlipOver timer is cancelled\n");
    cards = nullptr;
    setRunning(false);
    timeLeft = 0;
}

Card** FlipOverTimer::getCards() { return cards; }

void FlipOverTimer::resetForTests() {
    timeLeft = 0;
    cards = nullptr;
    window = nullptr;
    cursor = nullptr;
    running = false;
}
