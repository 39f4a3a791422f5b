// The banner texts: the instruction and score line at the top, the letter name in a black
// box at the bottom and the rating at the end of a game, in one font sized from the client area.
#include "screen/banners.h"

#include <algorithm>
#include <string>

#include "screen/back_buffer.h"
#include "screen/score.h"

namespace {

const double TENTH = static_cast<double>(0.1f);
const double FONT_HEIGHT_SCALE = static_cast<double>(2.5f);
const UINT BANNER_TEXT_FORMAT = DT_CENTER | DT_INTERNAL;

// Valid only between createBannerFont and releaseBannerFont.
HFONT bannerFont = nullptr;
HGDIOBJ replacedFont = nullptr;

void drawBannerText(HDC dc, const char* text, RECT band) {
    DrawTextA(dc, text, lstrlenA(text), &band, BANNER_TEXT_FORMAT);
}

// The rating a finished game earns: only the first that holds; null for none.
const char* ratingText() {
    if (isExcellent()) {
        // TRANSLATORS: the ratings at the end of a game: every pair found at the first try,
        // more than 70 in 100 tries right, more than 30 in 100. "Good work" also praises a pair found.
        return translate("Excellent");
    }
    if (isVeryGood()) return translate("Very Good");
    if (isGood()) return translate("Good work");
    return nullptr;
}

}  // namespace

int bandHeight(const RECT& rect) { return static_cast<int>((rect.bottom - rect.top) * TENTH); }

RECT topBand(const RECT& rect) { return RECT{rect.left, rect.top, rect.right, rect.top + bandHeight(rect)}; }

RECT bottomBand(const RECT& rect) {
    return RECT{rect.left, rect.bottom - bandHeight(rect), rect.right, rect.bottom};
}

RECT ratingBand(const RECT& rect) {
    const int height = rect.bottom - rect.top;
    const int b = bandHeight(rect);
    const double lift = 2 * height * TENTH;
    const int top = static_cast<int>(rect.top + height / 2 - b / 2 - lift);
    const int bottom = static_cast<int>(rect.top + height / 2 + b / 2 - lift);
    return RECT{rect.left, top, rect.right, bottom};
}

RECT scoreBand(const RECT& rect) {
    RECT band = ratingBand(rect);
    const int d = band.bottom - band.top;
    band.top += d;
    band.bottom += d;
    return band;
}

void createBannerFont(HDC dc, const RECT& rect) {
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const int width = side / 26;
    const int height = static_cast<int>(width * FONT_HEIGHT_SCALE);
    bannerFont = CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
    replacedFont = SelectObject(dc, bannerFont);
}

void releaseBannerFont(HDC dc) {
    SelectObject(dc, replacedFont);
    DeleteObject(bannerFont);
    bannerFont = nullptr;
    replacedFont = nullptr;
}

void drawTopBanner(HWND window, HDC dc, const RECT& rect, const char* text) {
    createBannerFont(dc, rect);
    const RECT band = topBand(rect);
    fillBackground(band, window);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    drawBannerText(dc, text, band);
    SetBkMode(dc, previousMode);
    releaseBannerFont(dc);
    announceAccessibleText(window, text);
}

void drawScoreBanner(HWND window, HDC dc, const RECT& rect) {
    const std::string text = getScoreText();
    trace("Score: %s\n", text.c_str());
    drawTopBanner(window, dc, rect, text.c_str());
}

void drawBottomBanner(HWND window, HDC dc, const RECT& rect, const char* text) {
    createBannerFont(dc, rect);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT box = bottomBand(rect);
    SIZE extent;
    if (GetTextExtentPoint32A(getBackBufferDC(), text, lstrlenA(text), &extent)) {
        // A box around the text, centred on right/2 since the client area starts at 0.
        fillBackground(box, window);
        const int right = rect.right;
        box.left = right / 2 - extent.cx / 2 - right / 20;
        box.right = right / 2 + extent.cx / 2 + right / 20;
    }
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const COLORREF previousColour = SetTextColor(dc, RGB(255, 255, 255));
    drawBannerText(dc, text, box);
    SetTextColor(dc, previousColour);
    SetBkMode(dc, previousMode);
    releaseBannerFont(dc);
    announceAccessibleText(window, text);
}

void clearBottomBanner(HWND window, HDC, const RECT& rect) { fillBackground(bottomBand(rect), window); }

void drawGameOverRating(HDC dc, const RECT& rect, bool showScore) {
    createBannerFont(dc, rect);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    if (const char* rating = ratingText()) drawBannerText(dc, rating, ratingBand(rect));
    if (showScore) drawBannerText(dc, getScoreText().c_str(), scoreBand(rect));
    SetBkMode(dc, previousMode);
    releaseBannerFont(dc);
}

void announceGameOverRating(HWND window, bool showScore) {
    std::string text;
    if (const char* rating = ratingText()) text = rating;
    if (showScore) text += (text.empty() ? "" : "\n") + getScoreText();
    if (!text.empty()) announceAccessibleText(window, text.c_str());
}
