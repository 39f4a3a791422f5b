// The main window's procedure: each message handed to a small handler; start-up at
// WM_CREATE and shut-down at WM_DESTROY.
#pragma once

#include "platform/win32.h"

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void onCreate(HWND window);
void onDestroy(HWND window);
// ending TRUE: keep the settings now; with ENDSESSION_CRITICAL in how the process ends right
// after, so the setting commands still waiting in the queue are counted first.
void onEndSession(HWND window, WPARAM ending, LPARAM how);
