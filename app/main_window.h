// The main window's procedure: each message handed to a small handler; start-up at
// WM_CREATE and shut-down at WM_DESTROY.
#pragma once

#include "platform/win32.h"

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void onCreate(HWND window);
void onDestroy(HWND window);
void onEndSession(WPARAM ending);
