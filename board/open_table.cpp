// The open game: every card face up from the start, pairs picked by sight and sound.
#include "board/open_table.h"

#include "board/game.h"
#include "letters/letter_sound.h"
#include "screen/back_buffer.h"
#include "screen/client_rect.h"
#include "screen/banners.h"
#include "screen/score.h"

OpenTable::OpenTable(HWND window, BusyCursor* cursor) : Table(window, cursor) {
    pairPosition = 0;
}

void OpenTable::beginPlay() {
    showAllCards(cards);
    acceptingClicks = true;
    drawTopBanner(window, getBackBufferDC(), clientRectOf(window), translate("Match the cards!"));
    presentBackBuffer();
}

// Picks alternate between chosen[0] and chosen[1], steered by pairPosition rather than by
// numChosen as on the base board. The first pick of a pair only turns up and waits; the second one
// is judged at once.
void OpenTable::pickCard(int index) {
    if (index < 0 || index >= numCards) {
        return;
    }
    lastPicked = index;
    chosen[pairPosition] = cards[index];
    turnUpPicked();
    if (pairPosition == 1) {
        checkPair();
    }
    // Stepping after checkPair also holds when that pair ended the game: the position returns to
    // 0, so the next game starts with a first card.
    pairPosition = (pairPosition + 1) % 2;
}

void OpenTable::turnUpPicked() {
    cards[lastPicked]->select();
    cards[lastPicked]->reveal();
}

void OpenTable::checkPair() {
    notePairForProgress();
    if (chosen[0]->matches(*chosen[1])) {
        onMatch();
    } else {
        onMismatch();
    }
    // Both cards are deselected before the game is tested for its end, because onGameOver leads
    // through endGame to clearCards, which deletes them.
    chosen[0]->deselect();
    chosen[1]->deselect();
    if (Game::isOver()) {
        onGameOver();
    } else {
        onNotGameOver();
    }
}

void OpenTable::onMatch() {
    countMatch();
    cueOrPause(CUE_MATCH);
    chosen[1]->removeFromTable();
    chosen[0]->removeFromTable();
}

void OpenTable::onMismatch() {
    countMismatch();
    cueOrPause(CUE_MISMATCH);
}

// Unlike the base rule this one does not refuse face-up cards: here the cards lie face up from the
// start, so that test would block play.
bool OpenTable::wouldPick(int index) const {
    if (!Game::isRunning() || cards == nullptr || !acceptingClicks || index < 0 || index >= numCards) {
        return false;
    }
    return cards[index] != nullptr && cards[index]->isPresent();
}
