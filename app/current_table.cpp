// Owns the current board and deletes it safely: no timer is left pointing at its cards.
#include "app/current_table.h"

#include "board/table.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

Table* currentTable = nullptr;   // null at start, after End Game, and between two boards

}  // namespace

Table* getCurrentTable() { return currentTable; }

void setCurrentTable(Table* board) { currentTable = board; }

// A New, Explore Alphabet or End Game sent from another program may arrive while the timers
// still count for the board; they must not keep its card array once it is freed.
void stopTimersFor(Card** cards) {
    if (cards == nullptr) return;
    if (FlipOverTimer::getCards() == cards) FlipOverTimer::cancel();
    if (PlaceDownTimer::getCards() == cards) PlaceDownTimer::stop();
}

void deleteCurrentTable() {
    if (currentTable == nullptr) return;
    stopTimersFor(currentTable->getCards());
    delete currentTable;
    currentTable = nullptr;
}
