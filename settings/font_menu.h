// The "F&ont" popup: one item per Arabic-capable family, ids from CMD_FONT_FIRST.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "platform/win32.h"

void setFontMenuMain(HMENU menu);
void buildFontMenu(HWND window);
int onFontEnumerated(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM value);
void onFontSelect(uint16_t id, int fontCount);
int getFontCount();
HMENU getFontPopup();
void resetFontMenuForTests();
