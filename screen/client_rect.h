// The client rectangle of a window as the drawing code uses it: left and top 0, read fresh
// on every call because the window may have been resized since.
#pragma once

#include "platform/win32.h"

RECT clientRectOf(HWND window);   // all zero for a window that does not exist
