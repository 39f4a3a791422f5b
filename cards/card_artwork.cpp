// The card artwork that is not the letter: backs, faces, the speaking highlight, the focus
// and selection frames, over five brushes made once per process.
#include "cards/card_artwork.h"

namespace {

HBRUSH backPanelBrush = nullptr;   // inner panel of a face-down card
HBRUSH faceBrush = nullptr;        // ground of a face-up card
HBRUSH backFrameBrush = nullptr;   // outer frame of a face-down card
HBRUSH focusFrameBrush = nullptr;  // outer frame of a face-down card under the keyboard cursor
HBRUSH highlightBrush = nullptr;   // hatched border of a speaking card
bool brushesReady = false;

const double HIGHLIGHT_MARGIN_SCALE = static_cast<double>(0.04159f);
const int MINIMUM_HIGHLIGHT_MARGIN = 5;

bool canDraw(HDC dc) { return brushesReady && dc != nullptr; }

// A back: a frame between two black outlines around the light grey panel.
void drawBack(HDC dc, const RECT& rect, HBRUSH frameBrush) {
    HGDIOBJ previousBrush = SelectObject(dc, frameBrush);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, backPanelBrush);
    Rectangle(dc, rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4);
    SelectObject(dc, previousBrush);
}

int highlightMargin(int length) {
    const int margin = static_cast<int>(length * HIGHLIGHT_MARGIN_SCALE);
    return margin < MINIMUM_HIGHLIGHT_MARGIN ? MINIMUM_HIGHLIGHT_MARGIN : margin;
}

}  // namespace

void createCardBrushes() {
    if (brushesReady) return;
    backPanelBrush = CreateSolidBrush(0xE1E1E1);
    faceBrush = CreateSolidBrush(0xD2D2D2);
    backFrameBrush = CreateSolidBrush(0xFAFAFA);
    focusFrameBrush = CreateSolidBrush(0x0000FA);
    highlightBrush = CreateHatchBrush(HS_DIAGCROSS, 0x64FAFA);
    brushesReady = true;
}

// The handles are forgotten with the brushes, so that a draw after this draws nothing
// instead of using freed handles, and createCardBrushes can make them again.
void deleteCardBrushes() {
    if (!brushesReady) return;
    DeleteObject(backPanelBrush);
    DeleteObject(faceBrush);
    DeleteObject(backFrameBrush);
    DeleteObject(focusFrameBrush);
    DeleteObject(highlightBrush);
    backPanelBrush = faceBrush = backFrameBrush = focusFrameBrush = highlightBrush = nullptr;
    brushesReady = false;
}

HBRUSH getDefaultFaceBrush() { return faceBrush; }

bool drawCardBack(HDC dc, const RECT& rect) {
    if (!canDraw(dc)) return false;
    drawBack(dc, rect, backFrameBrush);
    return true;
}

bool drawFocusedCardBack(HDC dc, const RECT& rect) {
    if (!canDraw(dc)) return false;
    drawBack(dc, rect, focusFrameBrush);
    return true;
}

bool drawCardFace(HDC dc, const RECT& rect, bool highlighted, HBRUSH brush) {
    if (!canDraw(dc)) return false;
    HBRUSH fill = brush ? brush : faceBrush;
    if (!highlighted) {
        HGDIOBJ previousBrush = SelectObject(dc, fill);
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        SelectObject(dc, previousBrush);
        return true;
    }
    HGDIOBJ previousBrush = SelectObject(dc, highlightBrush);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    const int mx = highlightMargin(rect.right - rect.left);
    const int my = highlightMargin(rect.bottom - rect.top);
    HPEN nullPen = CreatePen(PS_NULL, 0, 0);
    HGDIOBJ previousPen = SelectObject(dc, nullPen);
    SelectObject(dc, fill);
    // +1: with a null pen the call leaves out the right and bottom edge.
    Rectangle(dc, rect.left + mx, rect.top + my, rect.right - mx + 1, rect.bottom - my + 1);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
    DeleteObject(nullPen);
    return true;
}

void drawSelectionFrame(HDC dc, const RECT& rect) {
    const int d = (rect.right - rect.left) / 8;  // the same inset on all four sides
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, rect.left + d, rect.top + d, nullptr);
    LineTo(dc, rect.left + d, rect.bottom - d);
    LineTo(dc, rect.right - d, rect.bottom - d);
    LineTo(dc, rect.right - d, rect.top + d);
    LineTo(dc, rect.left + d, rect.top + d);
    SetBkMode(dc, previousMode);
}

void resetCardBrushesForTests() {
    backPanelBrush = faceBrush = backFrameBrush = focusFrameBrush = highlightBrush = nullptr;
    brushesReady = false;
}
