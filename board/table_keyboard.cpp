// Keyboard play: a focus that moves over the card positions and Enter to pick the focused card.
#include "board/game.h"
#include "board/table.h"

namespace {

// A matched pair keeps its entries in cards until the board is cleared, so a non-null pointer
// alone does not make a card a place for the focus.
bool isOnTable(const Card* card) {
    return card != nullptr && card->isPresent();
}

}  // namespace

// The old card loses its focus before focusPos changes, as focusPos is the sole record of which
// card had it.
void Table::moveFocusTo(int position) {
    if (Card* card = cardAtPosition(focusPos)) {
        card->unfocus();
    }
    focusPos = position;
    if (Card* card = cardAtPosition(position)) {
        card->focus();
    }
}

// Moves in reading order, which runs leftwards along a row, and skips removed cards. It does not
// wrap round: with no card left ahead, the focus stays put.
void Table::focusNext() {
    if (cards == nullptr || focusPos >= numCards - 1) {
        return;
    }
    for (int q = focusPos + 1; q < numCards; ++q) {
        if (isOnTable(cardAtPosition(q))) {
            moveFocusTo(q);
            return;
        }
    }
}

void Table::focusPrevious() {
    if (cards == nullptr || focusPos <= 0) {
        return;
    }
    for (int q = focusPos - 1; q >= 0; --q) {
        if (isOnTable(cardAtPosition(q))) {
            moveFocusTo(q);
            return;
        }
    }
}

void Table::focusUp() {
    if (cards == nullptr || numCards <= 0 || columns <= 0) {
        return;
    }
    // Stepping by a whole row keeps the column: with 6 columns, position 14 tries 8, then 2.
    for (int q = focusPos - columns; q >= 0; q -= columns) {
        if (isOnTable(cardAtPosition(q))) {
            moveFocusTo(q);
            return;
        }
    }
}

void Table::focusDown() {
    if (cards == nullptr || numCards <= 0 || columns <= 0) {
        return;
    }
    for (int q = focusPos + columns; q < numCards; q += columns) {
        if (isOnTable(cardAtPosition(q))) {
            moveFocusTo(q);
            return;
        }
    }
}

void Table::focusFirst() {
    if (cards == nullptr || numCards < 1) {
        return;
    }
    // The focus is dropped before the search, so when no card is left none stays marked and
    // focusPos falls back to 0.
    if (Card* card = cardAtPosition(focusPos)) {
        card->unfocus();
    }
    for (int q = 0; q < numCards; ++q) {
        if (isOnTable(cardAtPosition(q))) {
            focusPos = q;
            cardAtPosition(q)->focus();
            return;
        }
    }
    focusPos = 0;
}

void Table::focusLast() {
    if (cards == nullptr || numCards < 1) {
        return;
    }
    if (Card* card = cardAtPosition(focusPos)) {
        card->unfocus();
    }
    int q = numCards - 1;
    // The bound q > 0 ends the search at position 0, whether or not a card is still there.
    while (q > 0 && !isOnTable(cardAtPosition(q))) {
        --q;
    }
    focusPos = q;
    if (Card* card = cardAtPosition(q)) {
        card->focus();
    }
}

void Table::activateFocused() {
    if (cards == nullptr || focusPos < 0 || focusPos >= numCards) {
        return;
    }
    // The focus is a place on the board while wouldPick and pickCard take an index into cards, so
    // it is translated first. The map exists whenever cards does.
    const int index = positionMap[focusPos];
    if (wouldPick(index)) {
        pickCard(index);
    }
}

// The mouse and the keyboard both ask this rule. A face-up card is refused, so the first card of a
// pair cannot be picked again as its second.
bool Table::wouldPick(int index) const {
    if (!Game::isRunning() || cards == nullptr || !acceptingClicks || index < 0 || index >= numCards) {
        return false;
    }
    const Card* card = cards[index];
    return card != nullptr && !card->isFaceUp() && card->isPresent();
}
