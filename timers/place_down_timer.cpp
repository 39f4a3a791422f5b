// The placing timer: sends MSG_PLACE_NEXT_CARD once a period until every card has been placed.
#include "timers/place_down_timer.h"

#include "common/numbers.h"

namespace {

int ticksLeft = 0;          // ticks until the current period ends
int period = 0;             // reload value of ticksLeft
int periodsLeft = 0;        // messages still to send
Card** cards = nullptr;     // only tested for null: null sends nothing
HWND window = nullptr;      // receives the messages
bool running = false;       // whether the main loop ticks this timer

}  // namespace

void PlaceDownTimer::start(int ticksPerPeriod, int periods, Card** cardArray, HWND receiver) {
    ticksLeft = ticksPerPeriod;
    period = ticksPerPeriod;
    periodsLeft = periods;
    cards = cardArray;
    window = receiver;
    running = true;
}

bool PlaceDownTimer::isRunning() { return running; }

int PlaceDownTimer::tick() {
    if (ticksLeft < 1) {
        if (cards != nullptr) SendMessageA(window, MSG_PLACE_NEXT_CARD, 0, 0);
        --periodsLeft;
        ticksLeft = period;
        if (periodsLeft < 1) running = false;
    }
    --ticksLeft;
    return ticksLeft;
}

void PlaceDownTimer::stop() {
    cards = nullptr;
    running = false;
}

Card** PlaceDownTimer::getCards() { return cards; }

void PlaceDownTimer::resetForTests() {
    ticksLeft = 0;
    period = 0;
    periodsLeft = 0;
    cards = nullptr;
    window = nullptr;
    running = false;
}
