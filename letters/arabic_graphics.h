// Draws one Arabic letter in one of its four forms, joining it with U+0640 on the side or
// sides where the form connects so that text shaping picks the contextual glyph.
#pragma once

#include "letters/alphabet_graphics.h"
#include "letters/arabic_alphabet.h"

class ArabicGraphics : public AlphabetGraphics {
public:
    ArabicGraphics(const RECT& rect, LetterForm letterForm);
    ~ArabicGraphics() override;
    ArabicGraphics(const ArabicGraphics&) = delete;
    ArabicGraphics& operator=(const ArabicGraphics&) = delete;

    void draw(HDC dc, uint16_t code) override;
    void setLetterForm(LetterForm form) override;

    void createFont(HDC dc);
    void releaseFont(HDC dc);
    void drawInitialForm(HDC dc, uint16_t code);
    void drawMedialForm(HDC dc, uint16_t code);
    void drawFinalForm(HDC dc, uint16_t code);
    void drawIsolatedForm(HDC dc, uint16_t code);

private:
    ArabicAlphabet* alphabet;
    HFONT font = nullptr;
    HFONT previousFont = nullptr;
    LetterForm letterForm;
};
