// The main window: entry, window class, main loop, and the window procedure with its
// command handlers. The window procedure owns the one current board.
#pragma once

#include "platform/win32.h"

class Table;
class BusyCursor;

void initWindowClass(WNDCLASSEXA& windowClass, HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);
int runMessageLoop(HWND window, HINSTANCE instance);
// One pass of the main loop, less its sleep: empties the queue through the accelerators
// (true when the last message was WM_QUIT), then ticks the running timers, FlipOverTimer first.
bool drainMessages(HWND window, HACCEL accelerators, MSG& msg);
void tickTimers();
LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void onCreate(HWND window);
void onDestroy(HWND window);
void onEndSession(WPARAM ending);
void onCommand(HWND window, unsigned id);
void onNewGame(HWND window);
void onExploreAlphabet(HWND window);
void onEndGame(HWND window);
void onLButtonUp(LPARAM lParam);

// For tests and the timers: the current board and the cursor.
Table* getCurrentTable();
BusyCursor* getBusyCursor();
HMENU getMainMenu();
void resetMainMenuForTests();
