// The board's construction, its deal (slot size, shuffles, layout from right to left) and its teardown.
#include "board/table.h"

#include <vector>

#include "board/game.h"
#include "cards/card_factories.h"
#include "letters/arabic_alphabet.h"
#include "screen/back_buffer.h"
#include "screen/client_rect.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "settings/menu_states.h"
#include "settings/settings.h"

namespace {

// A slot is 1.2 times as high as it is wide; the constant is single precision.
const double SLOT_ASPECT = static_cast<double>(1.2f);

// How many slots k wide and 1.2 k high the client area holds.
double slotCapacity(int width, int height, int k) {
    // Columns count whole (width / k in integers) but rows count in fractions, so part of a row
    // adds to the capacity. For 800 by 600 and k = 100 this gives 8 times just under 5, a little
    // less than 40.
    return static_cast<double>(width / k) * (static_cast<double>(height) / (k * SLOT_ASPECT));
}

// The largest slot width for which the client area still holds more than numCards slots;
// 0 when even a slot one pixel wide is too big.
int slotWidthFor(int numCards, int width, int height) {
    // The capacity never grows as k does, so the first k that fails ends the search and the one
    // before it is the answer. For 28 cards in 800 by 600, k = 114 holds about 30.7 slots and k =
    // 115 about 26.1, so the result is 114.
    int k = 1;
    // Negated so that an unordered comparison also ends the search.
    while (!(static_cast<double>(numCards) >= slotCapacity(width, height, k))) {
        ++k;
    }
    return k - 1;
}

}  // namespace

Table::Table(HWND window, BusyCursor* cursor) : window(window), cursor(cursor) {
    resetScore();
    alphabet = new ArabicAlphabet;
    numChosen = 0;
    cards = nullptr;
    showsResults = true;
    focusPos = 0;
    columns = 0;
    placedCount = 0;
    positionMap = nullptr;
    trace("Non-Default constructor finished\n");
    traceFlush();
}

Table::~Table() {
    clearCards();
    delete alphabet;
}

// The board frees its former letters here, so the caller must not pass the alphabet the board
// already holds. Null is accepted: the next deal then leaves the board empty.
void Table::dealFrom(Alphabet* letters) {
    delete alphabet;
    alphabet = letters;
}

void Table::startGame() {
    numCards = ::getNumCards();   // the setting, not this board's own count
    matchingMode = getMatchingMode();
    letterForm = static_cast<LetterForm>(getLetterForm());
    Game::begin(numCards);

    RECT client;
    // Without a client area to measure, the deal goes on as if the window were 500 pixels square.
    if (!GetClientRect(window, &client)) {
        client = {0, 0, 500, 500};
    }
    const int width = client.right;
    const int height = client.bottom;

    // k is the width of a slot with its gap, so the gap is taken out of the slot to get the card.
    // With k = 114 the slot is 136 high, the gaps are 5 and 6, and the card is 109 by 130. Below k
    // = 20 the horizontal gap rounds to 0.
    const int k = slotWidthFor(numCards, width, height);
    const int slotHeight = static_cast<int>(k * SLOT_ASPECT);
    const int gapX = k / 20;
    const int gapY = slotHeight / 20;
    const int cardWidth = k - gapX;
    const int cardHeight = slotHeight - gapY;
    const int band = bandHeight(client);

    // The first slot stands 10 pixels in from the right-hand edge, just below the top band.
    RECT cardRect = {width - 10 - cardWidth, band, width - 10, band + cardHeight};
    setTable(cardRect, gapX, gapY);
    presentBackBuffer();
}

void Table::setTable(RECT cardRect, int gapX, int gapY) {
    if (cards != nullptr) {
        clearCards();
    }
    setInGameMenus();
    makeRoomForCards();
    std::vector<RECT> rects(numCards);
    std::vector<int> order(numCards);
    lowerBelowBanner(cardRect);
    laySlotsBetweenBanners(cardRect, rects.data(), gapX, gapY);
    initOrder(order.data());
    // Slots and order are shuffled in step, so card i lies in rects[i] and order[i] still tells
    // its place in reading order. Shuffling one without the other would break the keyboard's path
    // and the announced places.
    shufflePlaces(rects.data(), order.data());
    centerCards(rects.data());

    if (alphabet == nullptr) {
        // No letters to deal from: the board stays empty.
        trace("alphabet is null in setTable 1\n");
        trace("alphabet is null in setTable 2");
        // The map is filled even without letters, since allocPositionMap leaves it uninitialised;
        // lookups then find the null entries of cards.
        buildPositionMap(order.data());
        return;
    }
    std::vector<Letter> letters(alphabet->numLetters());
    alphabet->getLetters(letters.data());
    shuffleCards(letters.data());

    makeCardsForMode(matchingMode, cards, window, rects.data(), numCards, letters.data(), letterForm);
    // The order matters: tellCardsTheirPlaces finds the cards through this map, and so does the
    // placing that beginPlay starts.
    buildPositionMap(order.data());
    tellCardsTheirPlaces();
    beginPlay();
}

void Table::makeRoomForCards() {
    allocPositionMap();
    // The parentheses set the entries to null, so a board whose cards were never made can still be
    // searched and cleared.
    cards = new Card*[numCards]();
    resizeBackBuffer(window);
}

void Table::laySlotsBetweenBanners(RECT cardRect, RECT* rects, int gapX, int gapY) {
    RECT client = clientRectOf(window);
    fitBetweenBanners(cardRect, client);
    layoutRightToLeft(cardRect, rects, gapX, gapY, client);
}

// numCards must still be the count the array was made with, as it bounds the deletion. The
// position map is allocated with the cards and goes with them; a second call finds null and just
// clears the bottom banner.
void Table::clearCards() {
    if (cards != nullptr) {
        for (int i = 0; i < numCards; ++i) {
            delete cards[i];
        }
        delete[] cards;
        cards = nullptr;
        delete[] positionMap;
        positionMap = nullptr;
    }
    RECT client = clientRectOf(window);
    clearBottomBanner(window, getBackBufferDC(), client);
}

Alphabet* Table::getAlphabet() {
    if (alphabet == nullptr) {
        trace("alphabet is null in getAlphabet\n");
    }
    return alphabet;
}

// Fills rows from the right and starts a new row when one more card would cross the left edge.
// With cards 109 wide, a gap of 5 and the first left edge at 681, the left edges run 681, 567,
// 453, 339, 225, 111, which makes 6 columns.
void Table::layoutRightToLeft(RECT cardRect, RECT* rects, int gapX, int gapY, RECT clientRect) {
    // With no cards there is no last slot to test below.
    if (numCards < 1) {
        columns = 1;
        return;
    }
    for (;;) {
        // Each pass measures the card and counts the columns afresh, because a narrower card may
        // let another column in. The gaps and the top left corner of the first card stay as given.
        const int width = cardRect.right - cardRect.left;
        const int height = cardRect.bottom - cardRect.top;
        RECT slot = cardRect;
        columns = 1;
        bool wrapped = false;
        for (int i = 0; i < numCards; ++i) {
            rects[i] = slot;
            if (slot.left - width - gapX >= 0) {
                slot.left -= width + gapX;
                slot.right -= width + gapX;
                if (!wrapped) {
                    ++columns;
                }
            } else {
                slot.left = cardRect.left;
                slot.right = cardRect.right;
                slot.top += height + gapY;
                slot.bottom += height + gapY;
                wrapped = true;
            }
        }
        // Rows run downwards, so the last slot is in the lowest row and testing it covers the
        // rest.
        if (rects[numCards - 1].bottom <= clientRect.bottom) {
            return;
        }
        // The last row hangs below the usable area: try again one pixel narrower and shorter.
        cardRect.right -= 1;
        cardRect.bottom -= 1;
    }
}

void Table::centerCards(RECT* rects) {
    const RECT client = clientRectOf(window);
    int minLeft = client.right;
    int maxRight = client.left;
    int minTop = client.bottom;
    int maxBottom = client.top;
    for (int i = 0; i < numCards; ++i) {
        if (rects[i].left < minLeft) minLeft = rects[i].left;
        if (rects[i].right > maxRight) maxRight = rects[i].right;
        if (rects[i].top < minTop) minTop = rects[i].top;
        if (rects[i].bottom > maxBottom) maxBottom = rects[i].bottom;
    }
    // Half the difference between the two margins evens them out. With a client 800 wide and cards
    // from 111 to 790, dx is (10 - 111) / 2 = -50, leaving margins of 61 and 60.
    const int dx = ((client.right - maxRight) - (minLeft - client.left)) / 2;
    const int dy = ((client.bottom - maxBottom) - (minTop - client.top)) / 2;
    for (int i = 0; i < numCards; ++i) {
        rects[i].left += dx;
        rects[i].right += dx;
        rects[i].top += dy;
        rects[i].bottom += dy;
    }
}

void Table::lowerBelowBanner(RECT& cardRect) {
    const int band = bandHeight(clientRectOf(window));
    cardRect.top += band;
    cardRect.bottom += band;
}

void Table::fitBetweenBanners(RECT& cardRect, RECT& clientRect) {
    // The band is measured on the window's whole client area, not on clientRect, which is
    // shortened below.
    const int band = bandHeight(clientRectOf(window));
    cardRect.top += band;
    cardRect.bottom += band;
    clientRect.bottom -= band;
}

void Table::allocPositionMap() {
    positionMap = new int[numCards];
}

void Table::initOrder(int* order) {
    for (int i = 0; i < numCards; ++i) {
        order[i] = i;
    }
}

// Walks from the end and swaps each entry with one at or before it, possibly itself, so no slot is
// lost or doubled.
void Table::shufflePlaces(RECT* rects, int* order) {
    for (int i = numCards - 1; i >= 1; --i) {
        const int j = crt::rand() % (i + 1);
        const RECT slot = rects[i];
        rects[i] = rects[j];
        rects[j] = slot;
        const int position = order[i];
        order[i] = order[j];
        order[j] = position;
    }
}

void Table::shuffleCards(Letter* letters) {
    if (alphabet == nullptr) {
        trace("alphabet is null in shuffleCards 1\n");
        return;
    }
    const int n = alphabet->numLetters();
    // The whole alphabet is shuffled, not just as many letters as there are cards. The pass at i =
    // 0 swaps a letter with itself but still draws a random number, so dropping it would change
    // the draws that follow.
    for (int i = n - 1; i >= 0; --i) {
        const int j = crt::rand() % (i + 1);
        const Letter letter = letters[i];
        letters[i] = letters[j];
        letters[j] = letter;
    }
}

// Inverts order, from card index to position, into position to card index: order {2, 0, 1} gives
// the map {1, 2, 0}.
void Table::buildPositionMap(const int* order) {
    // positionMap[p] is the smallest j with order[j] == p: walking j downwards lets the
    // smallest one win; a position that no j names keeps 0.
    for (int p = 0; p < numCards; ++p) {
        positionMap[p] = 0;
    }
    for (int j = numCards - 1; j >= 0; --j) {
        if (order[j] >= 0 && order[j] < numCards) {
            positionMap[order[j]] = j;
        }
    }
}

void Table::tellCardsTheirPlaces() {
    if (columns < 1) return;
    for (int p = 0; p < numCards; ++p) {
        // Rows and columns count from 1, and column 1 is the rightmost. With 6 columns, position 7
        // is row 2, column 2.
        if (Card* card = cardAtPosition(p)) card->setPlace(p, p / columns + 1, p % columns + 1);
    }
}

Card* Table::cardAtPosition(int position) const {
    if (cards == nullptr || positionMap == nullptr || position < 0 || position >= numCards) {
        return nullptr;
    }
    const int index = positionMap[position];
    if (index < 0 || index >= numCards) {
        return nullptr;
    }
    return cards[index];
}
