// One card on the board: a letter shown as a picture, as a sound or both.
#pragma once

#include <cstdint>

#include "letters/alphabet_graphics.h"
#include "letters/letter.h"
#include "platform/win32.h"

class Card {
public:
    Card(HWND window, RECT outerRect, bool showsPicture, bool playsSound, uint32_t letter, const char* name,
         HBRUSH faceBrush, bool ownsFaceBrush, LetterForm letterForm);
    ~Card();
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    void draw(HDC dc);
    void redraw();
    void turnFaceUp();
    void turnFaceDown();
    void drawFaceDown();
    void flip();
    void reveal();
    void revealBlocking();
    void playLetterSound(uint16_t code);
    void playLetterSoundBlocking(uint16_t code);
    void showName(const RECT& clientRect);
    void hideName(const RECT& clientRect);
    void removeFromTable();
    void select();
    void deselect();
    void focus();
    void unfocus();
    bool contains(int x, int y) const;
    bool acceptsClick(int x, int y) const;
    bool matches(const Card& other) const;
    bool showsPicture() const { return showsPictureFlag; }
    bool isPresent() const { return present; }
    bool isFaceUp() const { return faceUp; }
    bool isHighlighted() const { return highlighted; }
    bool isSelected() const { return selected; }
    bool isFocused() const { return focused; }
    bool playsSound() const { return playsSoundFlag; }
    uint32_t getLetter() const { return letter; }
    const char* getName() const { return name; }
    void setLetterForm(LetterForm form);
    LetterForm getLetterForm() const { return letterForm; }
    // Where the board has put the card: its position in reading order, and the row and column
    // (from 1) a screen reader names it by. A card without a place is shown to no screen reader.
    void setPlace(int position, int row, int column);
    int getRow() const { return row; }
    int getColumn() const { return column; }
    const RECT& getOuterRect() const { return outerRect; }
    const RECT& getCardRect() const { return cardRect; }
    const RECT& getGlyphRect() const { return glyphRect; }
    HBRUSH getFaceBrush() const { return faceBrush; }
    bool ownsItsFaceBrush() const { return ownsFaceBrush; }

private:
    void turnUpAndSpeak(void (Card::*play)(uint16_t code));
    // Tells the screen readers what the card shows now: called wherever it is drawn.
    void tellScreenReaders() const;

    bool faceUp = false;
    bool highlighted = false;
    bool present = true;
    bool selected = false;
    bool showsPictureFlag;
    bool focused = false;
    bool playsSoundFlag;
    bool ownsFaceBrush;
    uint32_t letter;
    const char* name;
    LetterForm letterForm;
    int position = -1;   // no place yet
    int row = 0;
    int column = 0;
    HWND window;
    HBRUSH faceBrush;
    RECT outerRect;
    RECT cardRect;
    RECT glyphRect;
    AlphabetGraphics* graphics;
};
