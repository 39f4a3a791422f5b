// Whether a game is in progress, how many cards it was dealt, and when it is over.
#pragma once

class Game {
public:
    static void begin(int numCards);
    static void end();
    static bool isRunning();
    static bool isOver();
    static void printState();
    static int getNumCards();
};
