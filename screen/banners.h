// The texts across the top and bottom of the window and the rating at the end of a game,
// all in one banner font sized from the client area.
#pragma once

#include "platform/win32.h"

int bandHeight(const RECT& rect);         // trunc(H x 0.1f)
RECT topBand(const RECT& rect);
RECT bottomBand(const RECT& rect);
RECT ratingBand(const RECT& rect);
RECT scoreBand(const RECT& rect);         // the band under the rating

void createBannerFont(HDC dc, const RECT& rect);
void releaseBannerFont(HDC dc);
void drawTopBanner(HWND window, HDC dc, const RECT& rect, const char* text);
void drawScoreBanner(HWND window, HDC dc, const RECT& rect);
void drawBottomBanner(HWND window, HDC dc, const RECT& rect, const char* text);
void clearBottomBanner(HWND window, HDC dc, const RECT& rect);
void drawGameOverRating(HDC dc, const RECT& rect, bool showScore);
// Announces to screen readers what drawGameOverRating draws: the rating and the score under it, one line each.
void announceGameOverRating(HWND window, bool showScore);
