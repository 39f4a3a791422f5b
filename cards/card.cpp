// One card on the board: its state flags, its geometry, how it draws itself and how it
// speaks its letter.
#include "cards/card.h"

#include "cards/card_artwork.h"
#include "cards/card_name.h"
#include "common/numbers.h"
#include "letters/arabic_graphics.h"
#include "letters/letter_sound.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/client_rect.h"

namespace {

// r shrunk by width/divisor and height/divisor on each side.
RECT insetByFraction(const RECT& r, int divisor) {
    const int dx = (r.right - r.left) / divisor;
    const int dy = (r.bottom - r.top) / divisor;
    return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

}  // namespace

Card::Card(HWND window, RECT outerRect, bool showsPicture, bool playsSound, uint32_t letter, const char* name,
           HBRUSH faceBrush, bool ownsFaceBrush, LetterForm letterForm)
    : showsPictureFlag(showsPicture),
      playsSoundFlag(playsSound),
      ownsFaceBrush(ownsFaceBrush),
      letter(letter),
      name(name),
      letterForm(letterForm),
      window(window),
      faceBrush(faceBrush),
      outerRect(outerRect),
      cardRect(insetByFraction(outerRect, 20)),
      glyphRect(insetByFraction(cardRect, 10)),
      graphics(new ArabicGraphics(glyphRect, letterForm)) {}

Card::~Card() {
    if (position >= 0) removeAccessibleChild(window, position + 1);
    if (ownsFaceBrush) DeleteObject(faceBrush);
    delete graphics;
}

void Card::draw(HDC dc) {
    tellScreenReaders();
    fillBackground(outerRect, window);  // also erases a larger focused drawing
    if (!present) return;
    if (faceUp) {
        drawCardFace(dc, focused ? outerRect : cardRect, highlighted, faceBrush);
        if (showsPictureFlag) {
            graphics->draw(dc, static_cast<uint16_t>(letter));
        } else {
            graphics->drawHeadphones(dc);
        }
    } else if (focused) {
        drawFocusedCardBack(dc, outerRect);
    } else {
        drawCardBack(dc, cardRect);
    }
    if (selected) drawSelectionFrame(dc, cardRect);
}

void Card::redraw() {
    // Straight to the window as well, so the change shows while this thread is held.
    draw(getBackBufferDC());
    presentBackBufferTo(outerRect);
    InvalidateRect(window, &outerRect, TRUE);
}

void Card::turnFaceUp() {
    faceUp = true;
    redraw();
}

void Card::turnFaceDown() {
    faceUp = false;
    redraw();
}

void Card::drawFaceDown() {
    faceUp = false;
    draw(getBackBufferDC());
}

void Card::flip() {
    if (faceUp) {
        turnFaceDown();
    } else {
        reveal();
    }
}

void Card::reveal() { turnUpAndSpeak(&Card::playLetterSound); }

void Card::revealBlocking() { turnUpAndSpeak(&Card::playLetterSoundBlocking); }

// A sound card on the table speaks its letter with play while its name shows below the cards.
void Card::turnUpAndSpeak(void (Card::*play)(uint16_t code)) {
    turnFaceUp();
    if (!present || !playsSoundFlag) return;
    const RECT clientRect = clientRectOf(window);
    showName(clientRect);
    (this->*play)(static_cast<uint16_t>(letter));
    hideName(clientRect);
}

void Card::playLetterSound(uint16_t code) {
    startSoundThread(code);  // if it cannot start, the highlight still runs its course
    highlighted = true;
    redraw();
    Sleep(HIGHLIGHT_HOLD_MS);
    highlighted = false;
    redraw();
}

void Card::playLetterSoundBlocking(uint16_t code) {
    highlighted = true;
    redraw();
    playLetterRecording(code);
    highlighted = false;
    redraw();
}

void Card::showName(const RECT& clientRect) {
    drawBottomBanner(window, getBackBufferDC(), clientRect, translate(name));
    presentBackBuffer();
}

void Card::hideName(const RECT& clientRect) { clearBottomBanner(window, getBackBufferDC(), clientRect); }

void Card::removeFromTable() {
    present = false;
    redraw();
}

void Card::select() {
    selected = true;
    redraw();
}

void Card::deselect() {
    selected = false;
    redraw();
}

void Card::focus() {
    focused = true;
    redraw();
}

void Card::unfocus() {
    focused = false;
    redraw();
}

bool Card::contains(int x, int y) const {
    return cardRect.left <= x && x <= cardRect.right && cardRect.top <= y && y <= cardRect.bottom;
}

bool Card::acceptsClick(int x, int y) const { return contains(x, y) && !faceUp && present; }

bool Card::matches(const Card& other) const { return &other != this && other.letter == letter; }

void Card::setLetterForm(LetterForm form) {
    letterForm = form;
    graphics->setLetterForm(form);
}

void Card::setPlace(int newPosition, int newRow, int newColumn) {
    position = newPosition;
    row = newRow;
    column = newColumn;
}

// The screen reader's children are the places in reading order, numbered from 1.
void Card::tellScreenReaders() const {
    if (position < 0) return;
    const LONG child = position + 1;
    if (!present) {
        removeAccessibleChild(window, child);
        return;
    }
    setAccessibleChild(window, child, spokenNameOf(*this).c_str(), outerRect);
    if (focused) focusAccessibleChild(window, child);
}
