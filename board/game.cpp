// The game tally: whether a game runs, how many cards it was dealt, and when it is over.
#include "board/game.h"

#include "platform/win32.h"
#include "screen/score.h"

namespace {
bool running = false;  // a game is in progress
int numCards = 0;      // cards of the current game's deal
}  // namespace

void Game::begin(int cards) {
    numCards = cards;
    running = true;
}

void Game::end() {
    running = false;
    numCards = 0;
}

bool Game::isRunning() { return running; }

int Game::getNumCards() { return numCards; }

bool Game::isOver() {
    printState();
    const int pairs = numCards / 2;
    if (getNumCorrect() < pairs) {
        trace("Game::isOver() returns false\n");
        return false;
    }
    trace("Game::isOver() returns true\n");
    return true;
}

void Game::printState() {
    trace("numCards: %d\n numCorrect: %d\n", numCards, getNumCorrect());
    if (running) {
        trace("The game is running\n");
    } else {
        trace("The game is not running\n");
    }
}
