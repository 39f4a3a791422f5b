// A window like the game's main window, for the programs that draw as the game does without
// being it: the tests, the benchmarks and the letter sheet.
#pragma once

#include "platform/win32.h"

// Registers className (once; a second registration of the same name is harmless) with the
// procedure and the game's class background, and makes an overlapped window of the default
// size with it and the menu. Null if the window could not be made.
HWND createPlainWindow(const char* className, WNDPROC procedure, HMENU menu = nullptr, const char* title = "Zarnelo");
