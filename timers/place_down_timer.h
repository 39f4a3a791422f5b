// Sends one MSG_PLACE_NEXT_CARD per period so that the board places its cards one by one.
#pragma once

#include "platform/win32.h"

class Card;

class PlaceDownTimer {
public:
    static void start(int period, int periods, Card** cards, HWND window);
    static bool isRunning();
    static int tick();
    // Stops the timer without sending anything: for a board that is being deleted.
    static void stop();
    // The card array it was started with; null after stop().
    static Card** getCards();
    static void resetForTests();
};
