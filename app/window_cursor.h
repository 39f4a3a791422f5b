// The main window's one BusyCursor: made at WM_CREATE, handed to every board, deleted at
// WM_DESTROY.
#pragma once

#include "platform/win32.h"

class BusyCursor;

void makeBusyCursor(HWND window);
BusyCursor* getBusyCursor();   // null before WM_CREATE and after WM_DESTROY
void deleteBusyCursor();
