// The program's entry side of the main window: its class, its creation, the menu it is made
// with, and the polling main loop.
#pragma once

#include "platform/win32.h"

void initWindowClass(WNDCLASSEXA& windowClass, HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);
int runMessageLoop(HWND window, HINSTANCE instance);
// One pass of the main loop, less its sleep: empties the queue through the accelerators
// (true when the last message was WM_QUIT), then ticks the running timers, FlipOverTimer first.
bool drainMessages(HWND window, HACCEL accelerators, MSG& msg);
void tickTimers();
HMENU getMainMenu();
void resetMainMenuForTests();
