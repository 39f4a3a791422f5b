// Counts the study time in main-loop ticks, then has the board turn its cards down.
#pragma once

#include "platform/win32.h"

class BusyCursor;
class Card;

class FlipOverTimer {
public:
    static void setTimer(int timeLeft, Card** cards, HWND window, BusyCursor* cursor);
    static bool isRunning();
    static int tick();
    static void cancel();
    static Card** getCards();
    static void resetForTests();
};
