// The board's phases: placing the cards, the study time, turning pairs, and the end of a game.
#include <cstdio>

#include "board/game.h"
#include "board/table.h"
#include "common/numbers.h"
#include "letters/letter_sound.h"
#include "progress/progress.h"
#include "screen/back_buffer.h"
#include "screen/client_rect.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "settings/menu_states.h"
#include "settings/settings.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"
#include "timers/study_time.h"

namespace {

void showTopBanner(HWND window, const char* text) {
    drawTopBanner(window, getBackBufferDC(), clientRectOf(window), text);
}

}  // namespace

void Table::cueOrPause(uint16_t cue) {
    if (isSoundOn()) {
        playCue(cue);
    } else {
        Sleep(SILENT_CUE_MS);
    }
}

void Table::beginPlay() {
    if (cards == nullptr) {
        return;
    }
    acceptingClicks = false;
    greyEndGame();
    showTopBanner(window, translate("I'm placing the cards down."));
    PlaceDownTimer::start(PLACE_CARD_TICKS, numCards, cards, window);
    acceptingClicks = true;
}

void Table::placeNextCard() {
    if (cards == nullptr) {
        return;
    }
    if (placedCount >= 0 && placedCount < numCards) {
        Card* card = cards[positionMap[placedCount]];
        if (card != nullptr) {
            if (card->showsPicture()) {
                card->turnFaceUp();
            } else {
                card->revealBlocking();
            }
        }
        placedCount += 1;
    }
    if (placedCount == numCards) {
        startStudy(cards);
    }
}

void Table::startStudy(Card** cardArray) {
    const int ticks = StudyTime::toTicks(getStudyTime());
    const int seconds = ticks * static_cast<int>(TICK_MS) / 1000;
    char text[256];
    // TRANSLATORS: the top line while the cards lie face up; %d is the study time in seconds,
    // one of 2, 4, 6, 10, 15 and 30.
    std::snprintf(text, sizeof text, translatePlural("Remember where each card is! (Wait %d second)",
                                                     "Remember where each card is! (Wait %d seconds)", seconds),
                  seconds);
    showTopBanner(window, withLanguageDigits(text).c_str());
    FlipOverTimer::setTimer(ticks, cardArray, window, cursor);
}

void Table::turnCardsDown(Card** cardArray) {
    if (cardArray != nullptr) {
        for (int i = 0; i < numCards; ++i) {
            if (cardArray[i] != nullptr) {
                cardArray[i]->drawFaceDown();
            }
        }
    }
    // TRANSLATORS: the top line once the cards are turned face down (or, in the open game, dealt).
    showTopBanner(window, translate("Match the cards!"));
    presentBackBuffer();
}

// Every board kind answers a click the same way: the first card in index order under the
// point that the board would pick (its own wouldPick), or none (-1), goes to its pickCard.
void Table::onClick(int x, int y) {
    int index = -1;
    if (cards != nullptr) {
        for (int i = 0; i < numCards; ++i) {
            if (cards[i] != nullptr && cards[i]->contains(x, y) && wouldPick(i)) {
                index = i;
                break;
            }
        }
    }
    pickCard(index);
}

void Table::pickCard(int index) {
    if (index < 0 || index >= numCards) {
        return;
    }
    lastPicked = index;
    if (numChosen < 2) {
        turnUpPicked();
    }
    if (numChosen == 2) {
        checkPair();
    }
}

void Table::turnUpPicked() {
    cards[lastPicked]->flip();
    chosen[numChosen] = cards[lastPicked];
    numChosen += 1;
}

void Table::notePairForProgress() const {
    if (chosen[0] == chosen[1]) return;   // one card picked twice is no pair
    noteProgressTry(chosen[0]->getLetter(), chosen[1]->getLetter(), static_cast<LetterForm>(getLetterForm()),
                    matchingMode);
}

void Table::checkPair() {
    notePairForProgress();
    if (chosen[0]->matches(*chosen[1])) {
        onMatch();
    } else {
        onMismatch();
    }
    if (Game::isOver()) {
        onGameOver();
    } else {
        onNotGameOver();
    }
}

void Table::onMatch() {
    countMatch();
    cueOrPause(CUE_MATCH);
    while (numChosen >= 1) {
        numChosen -= 1;
        chosen[numChosen]->removeFromTable();
    }
    drawBottomBanner(window, getBackBufferDC(), clientRectOf(window), translate("Good work"));
}

void Table::onMismatch() {
    countMismatch();
    cueOrPause(CUE_MISMATCH);
    while (numChosen >= 1) {
        numChosen -= 1;
        // Only a face-up card is turned back: the first card of a turn begun while the cards
        // were being placed has already been turned down with the others, and flipping it
        // would leave it face up, where no click can reach it again.
        if (chosen[numChosen]->isFaceUp()) {
            chosen[numChosen]->flip();
        }
    }
}

void Table::onNotGameOver() {
    trace("onNotGameOver\n");
    drawScoreBanner(window, getBackBufferDC(), clientRectOf(window));
    presentBackBuffer();
}

void Table::onGameOver() {
    trace("onGameOver\n");
    if (isSoundOn()) {
        playCue(CUE_GAME_OVER);
    }
    endGame(true);
}

void Table::endGame(bool showScore) {
    FlipOverTimer::cancel();
    Game::end();
    numChosen = 0;
    clearCards();
    const RECT client = clientRectOf(window);
    fillBackground(client, window);
    if (showsResults) {
        drawGameOverRating(getBackBufferDC(), client, showScore);
        announceGameOverRating(window, showScore);
    }
    presentBackBuffer();
    resetScore();
    setGameOverMenus();
    SendMessageA(window, showsResults ? MSG_GAME_OVER_SHOWN : MSG_BOARD_CLOSED, 0, 0);
}

void Table::showAllCards(Card** cardArray) {
    if (cardArray == nullptr) {
        return;
    }
    // Each sound card holds the window thread for a second, 56 of them nearly a minute; the
    // window must still close when asked, so once a close waits the rest turn up unspoken.
    bool closing = false;
    for (int i = 0; i < numCards; ++i) {
        Card* card = cardArray[i];
        if (card == nullptr) {
            continue;
        }
        if (card->showsPicture() || closing) {
            card->turnFaceUp();
        } else {
            card->reveal();
            closing = closeRequestWaiting(window, CMD_EXIT);
            if (closing) trace("showAllCards: the window is to close; the other cards turn up unspoken\n");
        }
    }
}

void Table::applyLetterForm(LetterForm form) {
    if (cards == nullptr) {
        return;
    }
    for (int i = 0; i < numCards; ++i) {
        if (cards[i] != nullptr) {
            cards[i]->setLetterForm(form);
        }
    }
    refreshPictures();
}

void Table::refreshPictures() {
    if (cards == nullptr) {
        return;
    }
    for (int i = 0; i < numCards; ++i) {
        Card* card = cards[i];
        if (card != nullptr && card->isPresent() && card->showsPicture() && card->isFaceUp()) {
            card->turnFaceUp();
        }
    }
}
