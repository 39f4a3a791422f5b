// The "F&ont" popup: one item per Arabic-capable family, ids from 9070.
#pragma once

#include <cstdint>

#include "platform/win32.h"

enum : int { FIRST_FONT_COMMAND = 9070 };

void setFontMenuMain(HMENU menu);
void buildFontMenu(HWND window);
int onFontEnumerated(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM value);
void onFontSelect(uint16_t id, int fontCount);
int getFontCount();
HMENU getFontPopup();
void resetFontMenuForTests();
