// Makes a deck for each matching mode (pairs of cards of one letter), and one card per
// letter for the alphabet explorer.
#include "cards/card_factories.h"

#include <memory>

#include "cards/card_artwork.h"

namespace {

// Builds the Card objects for a board, either two per letter for a matching game or one per
// letter. makeCardsForMode picks a factory by mode, and each matching factory just hands four
// flags to makePairs, which fills the caller's array in two halves. The cards come out in letter
// order, unshuffled, and without a place on the board, so setPlace has to run before a screen
// reader is told of them.
struct PairKinds {
    bool firstShowsPicture, firstPlaysSound;
    bool secondShowsPicture, secondPlaysSound;
};

// Pair i takes slots i and half + i and carries letter i.
void makePairs(const PairKinds& kinds, Card** cards, HWND window, const RECT* rects, int count,
               const Letter* letters, LetterForm letterForm) {
    // All the cards share this brush, so each is built with ownsFaceBrush false; otherwise the
    // first card destroyed would delete it under the others.
    HBRUSH faceBrush = getDefaultFaceBrush();
    // With count 12, half is 6 and pair 2 lands in slots 2 and 8. An odd count leaves the last
    // slot unwritten: 7 fills slots 0 to 5.
    const int half = count / 2;
    for (int i = 0; i < half; ++i) {
        cards[i] = new Card(window, rects[i], kinds.firstShowsPicture, kinds.firstPlaysSound, letters[i].code,
                            letters[i].name, faceBrush, false, letterForm);
        cards[half + i] = new Card(window, rects[half + i], kinds.secondShowsPicture, kinds.secondPlaysSound,
                                   letters[i].code, letters[i].name, faceBrush, false, letterForm);
    }
}

}  // namespace

void PictPictMatchingCardFactory::makeCards(Card** cards, HWND window, const RECT* rects, int count,
                                            const Letter* letters, LetterForm letterForm) {
    makePairs({true, false, true, false}, cards, window, rects, count, letters, letterForm);
}

void PictToSoundMatchingCardFactory::makeCards(Card** cards, HWND window, const RECT* rects, int count,
                                               const Letter* letters, LetterForm letterForm) {
    // The first half shows the letter and stays silent; the second half shows headphones and
    // speaks it.
    makePairs({true, false, false, true}, cards, window, rects, count, letters, letterForm);
}

void SoundToSoundMatchingCardFactory::makeCards(Card** cards, HWND window, const RECT* rects, int count,
                                                const Letter* letters, LetterForm letterForm) {
    makePairs({false, true, false, true}, cards, window, rects, count, letters, letterForm);
}

void PictSoundMatchingCardFactory::makeCards(Card** cards, HWND window, const RECT* rects, int count,
                                             const Letter* letters, LetterForm letterForm) {
    makePairs({true, true, true, true}, cards, window, rects, count, letters, letterForm);
}

void PictSoundAlphabetCardFactory::makeCards(Card** cards, HWND window, const RECT* rects, int count,
                                             const Letter* letters, LetterForm letterForm) {
    HBRUSH faceBrush = getDefaultFaceBrush();
    // Unlike makePairs, this fills every slot, odd count or not, and reads count letters.
    for (int i = 0; i < count; ++i) {
        cards[i] = new Card(window, rects[i], true, true, letters[i].code, letters[i].name, faceBrush, false,
                            letterForm);
    }
}

void makeCardsForMode(int matchingMode, Card** cards, HWND window, const RECT* rects, int count,
                      const Letter* letters, LetterForm letterForm) {
    // The factory is needed just for this call: the cards keep no pointer to it.
    std::unique_ptr<MatchingCardFactory> factory;
    switch (matchingMode) {
        case MATCHING_PICTURE_TO_PICTURE: factory = std::make_unique<PictPictMatchingCardFactory>(); break;
        case MATCHING_PICTURE_TO_SOUND: factory = std::make_unique<PictToSoundMatchingCardFactory>(); break;
        case MATCHING_SOUND_TO_SOUND: factory = std::make_unique<SoundToSoundMatchingCardFactory>(); break;
        default: factory = std::make_unique<PictSoundMatchingCardFactory>(); break;  // MATCHING_PICTURE_AND_SOUND and anything else
    }
    factory->makeCards(cards, window, rects, count, letters, letterForm);
}
