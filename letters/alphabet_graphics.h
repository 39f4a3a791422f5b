// What a card holds to draw its letter: the glyph drawer's abstract base.
#pragma once

#include <cstdint>

#include "letters/letter.h"
#include "platform/win32.h"

class AlphabetGraphics {
public:
    explicit AlphabetGraphics(const RECT& rect) : rect(rect) {}
    virtual void draw(HDC dc, uint16_t code) = 0;
    virtual void setLetterForm(LetterForm form) = 0;
    virtual ~AlphabetGraphics() = default;

    // The symbol of a sound-only card: white headphones in rect.
    void drawHeadphones(HDC dc);

protected:
    RECT rect;  // where the glyph goes, in client coordinates
};
