// The one off-screen back buffer through which all drawing passes.
#pragma once

#include "platform/win32.h"

bool initGraphics(HWND window);
void releaseGraphics(HWND window);
int fillBackground(const RECT& rect, HWND window);
void presentBackBuffer();
void presentBackBufferTo(const RECT& rect);
HDC getBackBufferDC();
void resizeBackBuffer(HWND window);
void onSize(HWND window);
// For tests: forget the surface so that initGraphics can run again.
void resetBackBufferForTests();
