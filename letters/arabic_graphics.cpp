// Draws one Arabic letter in its initial, medial, final or isolated form by joining it with
// tatweel (U+0640) where the form connects, in a font made afresh for each draw.
#include "letters/arabic_graphics.h"

#include "settings/font_list.h"

namespace {

const WCHAR TATWEEL = 0x0640;

// The six-letter test needs nothing of an alphabet object; this answers it without one.
bool isNonConnectingWithout(uint16_t code) { return ArabicAlphabet().isNonConnecting(code); }

void drawUnits(HDC dc, const RECT& rect, const WCHAR* units, int length) {
    RECT area = rect;
    DrawTextW(dc, units, length, &area, DT_CENTER);
}

}  // namespace

ArabicGraphics::ArabicGraphics(const RECT& rect, LetterForm letterForm)
    : AlphabetGraphics(rect), alphabet(new ArabicAlphabet), letterForm(letterForm) {}

ArabicGraphics::~ArabicGraphics() { delete alphabet; }

void ArabicGraphics::setLetterForm(LetterForm form) { letterForm = form; }

void ArabicGraphics::createFont(HDC dc) {
    // A cell as high as the rectangle and a third as wide, in the face the player chose.
    font = CreateFontA(rect.bottom - rect.top, (rect.right - rect.left) / 3, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       FontList::chosenFace());
    previousFont = static_cast<HFONT>(SelectObject(dc, font));
}

void ArabicGraphics::releaseFont(HDC dc) {
    SelectObject(dc, previousFont);
    DeleteObject(font);
    font = nullptr;
    previousFont = nullptr;
}

void ArabicGraphics::draw(HDC dc, uint16_t code) {
    createFont(dc);
    const int previousMode = GetBkMode(dc);
    SetBkMode(dc, TRANSPARENT);  // only the strokes go over the card face
    switch (letterForm) {
        case LETTER_FORM_INITIAL: drawInitialForm(dc, code); break;
        case LETTER_FORM_MEDIAL: drawMedialForm(dc, code); break;
        case LETTER_FORM_FINAL: drawFinalForm(dc, code); break;
        case LETTER_FORM_ISOLATED: drawIsolatedForm(dc, code); break;
        default: break;  // not a letter form: no glyph
    }
    SetBkMode(dc, previousMode);
    releaseFont(dc);
}

// In logical order a tatweel after the letter joins it forward, one before it backward.
void ArabicGraphics::drawInitialForm(HDC dc, uint16_t code) {
    bool nonConnecting;
    if (alphabet) {
        nonConnecting = alphabet->isNonConnecting(code);
    } else {
        trace("alphabet is null in drawInitialForm 1\n");
        nonConnecting = isNonConnectingWithout(code);
    }
    const WCHAR units[] = {code, TATWEEL};
    drawUnits(dc, rect, units, nonConnecting ? 1 : 2);
}

void ArabicGraphics::drawMedialForm(HDC dc, uint16_t code) {
    bool nonConnecting;
    if (alphabet) {
        nonConnecting = alphabet->isNonConnecting(code);
    } else {
        trace("alphabet is null in drawMedialForm 1\n");
        nonConnecting = isNonConnectingWithout(code);
    }
    const WCHAR units[] = {TATWEEL, code, TATWEEL};
    drawUnits(dc, rect, units, nonConnecting ? 2 : 3);  // a non-connecting letter shows its final form
}

void ArabicGraphics::drawFinalForm(HDC dc, uint16_t code) {
    const WCHAR units[] = {TATWEEL, code};
    drawUnits(dc, rect, units, 2);
}

void ArabicGraphics::drawIsolatedForm(HDC dc, uint16_t code) {
    const WCHAR units[] = {code};
    drawUnits(dc, rect, units, 1);
}
