// The Explore Alphabet board: all 28 letters face up in table order, each spoken when picked.
#include "board/alphabet_explorer.h"

#include "board/game.h"
#include "cards/card_factories.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "settings/settings.h"

namespace {

RECT clientRectOf(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(window, &rect);
    return rect;
}

}  // namespace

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

    PictSoundAlphabetCardFactory factory;
    RECT* rects = new RECT[numCards];
    int* order = new int[numCards];
    allocPositionMap();
    initOrder(order);
    cards = new Card*[numCards]();

    resizeBackBuffer(window);
    RECT client = clientRectOf(window);
    fitBetweenBanners(cardRect, client);
    layoutRightToLeft(cardRect, rects, gapX, gapY, client);
    centerCards(rects);

    Letter* letters = new Letter[numCards];
    letterSource->getLetters(letters);
    buildPositionMap(order);
    factory.makeCards(cards, window, rects, numCards, letters, letterForm);

    delete[] letters;
    delete[] rects;
    delete[] order;
    beginPlay();
}

void AlphabetExplorer::beginPlay() {
    showAllCards(cards);
    showTitle(static_cast<LetterForm>(getLetterForm()));
}

void AlphabetExplorer::onClick(int x, int y) {
    int index = -1;
    if (Game::isRunning() && cards != nullptr) {
        for (int i = 0; i < numCards; ++i) {
            if (cards[i] != nullptr && cards[i]->contains(x, y)) {
                index = i;
                break;
            }
        }
    }
    pickCard(index);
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
