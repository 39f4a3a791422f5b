// The Explore Alphabet board: all 28 letters face up in table order, each spoken when picked.
#include "board/alphabet_explorer.h"

#include <vector>

#include "board/game.h"
#include "cards/card_factories.h"
#include "screen/back_buffer.h"
#include "screen/client_rect.h"
#include "screen/banners.h"
#include "settings/settings.h"

AlphabetExplorer::AlphabetExplorer(HWND window, BusyCursor* cursor) : OpenTable(window, cursor) {
    showsResults = false;
}

void AlphabetExplorer::setTable(RECT cardRect, int gapX, int gapY) {
    // The old cards go first, while numCards still counts them and before the new position
    // map exists: clearCards frees the position map along with the cards.
    if (cards != nullptr) {
        clearCards();
    }
    Alphabet* letterSource = getAlphabet();
    if (letterSource == nullptr) {
        return;
    }
    numCards = letterSource->numLetters();

    makeRoomForCards();
    std::vector<RECT> rects(numCards);
    std::vector<int> order(numCards);
    initOrder(order.data());
    laySlotsBetweenBanners(cardRect, rects.data(), gapX, gapY);
    centerCards(rects.data());

    std::vector<Letter> letters(numCards);
    letterSource->getLetters(letters.data());
    buildPositionMap(order.data());
    PictSoundAlphabetCardFactory().makeCards(cards, window, rects.data(), numCards, letters.data(), letterForm);
    tellCardsTheirPlaces();
    beginPlay();
}

void AlphabetExplorer::beginPlay() {
    showAllCards(cards);
    showTitle(static_cast<LetterForm>(getLetterForm()));
}

void AlphabetExplorer::pickCard(int index) {
    if (index < 0 || index >= numCards) {
        return;
    }
    lastPicked = index;
    const RECT client = clientRectOf(window);
    drawBottomBanner(window, getBackBufferDC(), client, translate(cards[index]->getName()));
    presentBackBuffer();
    cards[index]->reveal();
    clearBottomBanner(window, getBackBufferDC(), client);
}

void AlphabetExplorer::applyLetterForm(LetterForm form) {
    Table::applyLetterForm(form);
    showTitle(form);
}

void AlphabetExplorer::showTitle(LetterForm form) {
    drawTopBanner(window, getBackBufferDC(), clientRectOf(window), titleFor(form));
    presentBackBuffer();
}

const char* AlphabetExplorer::titleFor(LetterForm form) {
    switch (form) {
        case LETTER_FORM_INITIAL:
            // TRANSLATORS: the titles above the whole alphabet: each letter as it is written at
            // the start of a word, inside one, at the end of one, and on its own.
            return translate("The Arabic Alphabet (Initial Forms)");
        case LETTER_FORM_MEDIAL:
            return translate("The Arabic Alphabet (Medial Forms)");
        case LETTER_FORM_FINAL:
            return translate("The Arabic Alphabet (Final Forms)");
        default:
            return translate("The Arabic Alphabet");
    }
}

bool AlphabetExplorer::wouldPick(int index) const {
    return Game::isRunning() && cards != nullptr && index >= 0 && index < numCards && cards[index] != nullptr;
}
