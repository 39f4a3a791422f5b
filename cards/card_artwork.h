// The parts of a card that are not the letter: backs, faces, the speaking highlight, the
// focus and selection frames. Five brushes made once per process.
#pragma once

#include "platform/win32.h"

void createCardBrushes();
void deleteCardBrushes();
HBRUSH getDefaultFaceBrush();
bool drawCardBack(HDC dc, const RECT& rect);
bool drawFocusedCardBack(HDC dc, const RECT& rect);
bool drawCardFace(HDC dc, const RECT& rect, bool highlighted, HBRUSH brush);
void drawSelectionFrame(HDC dc, const RECT& rect);
// For tests: forget the brushes (platform::resetForTests frees the objects) so that
// createCardBrushes can run again.
void resetCardBrushesForTests();
