// The main window's command handlers: the menu commands, the game's top-level actions and
// the clicks on the board.
#pragma once

#include "platform/win32.h"

void onCommand(HWND window, unsigned id);
// Takes the commands waiting in the window's queue and keeps the settings they choose, as
// their handlers would, without drawing anything; the rest are dropped. For the end of
// the process, when nothing will handle them.
void applyWaitingSettingCommands(HWND window);
void onNewGame(HWND window);
// "Practise these": the next game dealt from the letters the learner knows least (progress/practice_rule.h).
void onPractise(HWND window);
void onExploreAlphabet(HWND window);
void onEndGame(HWND window);
void onLButtonUp(LPARAM lParam);
