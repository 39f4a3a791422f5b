// The factories that make a deck for each matching mode, and one card per letter for the
// alphabet explorer.
#pragma once

#include "cards/card.h"
#include "common/numbers.h"
#include "letters/letter.h"

// Lets a caller fill an array with cards without knowing which kind goes into it. The subclasses
// differ in which cards show the letter, which speak it, and whether a letter gets two cards or
// one. makeCardsForMode chooses among the pair makers; the alphabet factory is not one of its
// choices.
class MatchingCardFactory {
public:
    // cards and rects need room for count entries; the pair makers read count / 2 letters, the
    // alphabet factory count.
    virtual void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                           LetterForm letterForm) = 0;
    // Virtual because makeCardsForMode deletes the subclass through a base pointer.
    virtual ~MatchingCardFactory() = default;
};

class PictPictMatchingCardFactory : public MatchingCardFactory {
public:
    void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                   LetterForm letterForm) override;
};

class PictToSoundMatchingCardFactory : public MatchingCardFactory {
public:
    void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                   LetterForm letterForm) override;
};

class SoundToSoundMatchingCardFactory : public MatchingCardFactory {
public:
    void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                   LetterForm letterForm) override;
};

class PictSoundMatchingCardFactory : public MatchingCardFactory {
public:
    void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                   LetterForm letterForm) override;
};

class PictSoundAlphabetCardFactory : public MatchingCardFactory {
public:
    void makeCards(Card** cards, HWND window, const RECT* rects, int count, const Letter* letters,
                   LetterForm letterForm) override;
};

// The array receives raw pointers from new, and nothing here deletes the cards.
void makeCardsForMode(int matchingMode, Card** cards, HWND window, const RECT* rects, int count,
                      const Letter* letters, LetterForm letterForm);
