// A memory game on the board: placing, study, turning down, matching, and the end of the game.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands.h"
#include "board/game.h"
#include "board/table.h"
#include "cards/card_factories.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "tests/support/board_fixture.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);

class TablePlayTest : public BoardTest {
protected:
    // Presentations of the window whose area ends at this card's slot (a card's redraw).
    size_t lastRedrawOf(int index, size_t from) const {
        const RECT& slot = cardAt(index)->getOuterRect();
        size_t found = 0;
        for (size_t i = from; i < host.presentations.size(); ++i) {
            const RECT& area = host.presentations[i].area;
            if (area.right == slot.right && area.bottom == slot.bottom) found = i + 1;
        }
        return found;
    }
};

TEST_F(TablePlayTest, AWholeGamePlacesStudiesTurnsDownAndEndsWithTheRating) {
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, 9060, true);
    Table* table = deal<Table>();
    EXPECT_TRUE(Game::isRunning());
    EXPECT_TRUE(isGreyed(CMD_END_GAME));
    EXPECT_TRUE(isGreyed(CMD_NEW));
    EXPECT_TRUE(isGreyed(CMD_EXPLORE_ALPHABET));

    // One card per pass from the second pass on, in position order.
    PlaceDownTimer::tick();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(cardAt(i)->isFaceUp());
    for (int placed = 1; placed <= 4; ++placed) {
        PlaceDownTimer::tick();
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(table->cardAtPosition(p)->isFaceUp(), p < placed) << "pass " << placed << " position " << p;
        }
    }
    EXPECT_FALSE(PlaceDownTimer::isRunning());

    // The study time: 100 ticks for 9060, under the wait cursor; clicks change nothing.
    ASSERT_TRUE(FlipOverTimer::isRunning());
    EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
    EXPECT_NE(traceCapture.text().find("timeLeft: 100\n"), std::string::npos);
    clickCard(0);
    EXPECT_EQ(table->getNumChosen(), 0);
    for (int i = 0; i < 100; ++i) FlipOverTimer::tick();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(cardAt(i)->isFaceUp());
    FlipOverTimer::tick();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(cardAt(i)->isFaceUp());
    EXPECT_FALSE(FlipOverTimer::isRunning());
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    EXPECT_FALSE(isGreyed(CMD_END_GAME));

    // A mismatch: both turned back, the second card first; the score takes the top band.
    clickCard(0);
    EXPECT_TRUE(cardAt(0)->isFaceUp());
    EXPECT_EQ(table->getNumChosen(), 1);
    const size_t before = host.presentations.size();
    clickCard(1);
    EXPECT_FALSE(cardAt(0)->isFaceUp());
    EXPECT_FALSE(cardAt(1)->isFaceUp());
    EXPECT_EQ(table->getNumChosen(), 0);
    EXPECT_GT(lastRedrawOf(0, before), lastRedrawOf(1, before));
    EXPECT_NE(traceCapture.text().find("Score: Score: 0/1\n"), std::string::npos);
    EXPECT_EQ(sound.playCount(), 1u);   // the mismatch cue

    // A match: both leave the table and "Good work" shows in black at the bottom.
    clickCard(0);
    clickCard(2);
    EXPECT_FALSE(cardAt(0)->isPresent());
    EXPECT_FALSE(cardAt(2)->isPresent());
    EXPECT_EQ(windowPixel(784 / 2, 542 - 54 / 2), BLACK);
    EXPECT_NE(traceCapture.text().find("Score: Score: 1/2\n"), std::string::npos);
    EXPECT_EQ(getNumTries(), 2);

    // The last pair: the game-over cue, the rating and score, a fresh tally, the menus.
    clickCard(3);
    clickCard(1);
    EXPECT_EQ(sound.playCount(), 4u);   // mismatch, match, match, game over
    EXPECT_NE(traceCapture.text().find("onGameOver\n"), std::string::npos);
    EXPECT_EQ(table->getCards(), nullptr);
    EXPECT_EQ(table->getPositionMap(), nullptr);
    EXPECT_FALSE(Game::isRunning());
    EXPECT_EQ(getNumCorrect(), 0);
    EXPECT_EQ(getNumTries(), 0);
    EXPECT_EQ(messagesReceived(MSG_GAME_OVER_SHOWN), 1);
    EXPECT_EQ(messagesReceived(MSG_BOARD_CLOSED), 0);
    EXPECT_TRUE(isGreyed(CMD_END_GAME));
    EXPECT_FALSE(isGreyed(CMD_NEW));
    EXPECT_FALSE(isGreyed(CMD_EXPLORE_ALPHABET));
    EXPECT_FALSE(isGreyed(CMD_STUDY_TIME_FIRST));
    const std::vector<uint32_t> shown = windowCopy();
    EXPECT_EQ(shown, ratingScreen(2, 3));     // "Good work" and "Score: 2/3"
    EXPECT_NE(shown, ratingScreen(2, 2));     // not "Excellent"

    // After the end, clicks do not reach the board.
    clickAt(400, 200);
    EXPECT_EQ(table->getNumChosen(), 0);
}

TEST_F(TablePlayTest, WithTheCuesOffEveryJudgedPairPausesHalfASecond) {
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, 9060, false);
    deal<Table>();
    runToMatching();
    clickCard(0);
    clickCard(1);
    clickCard(0);
    clickCard(2);
    const std::vector<DWORD> sleeps = fakeClock.sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500u), 2);
    EXPECT_EQ(sound.playCount(), 0u);
}

TEST_F(TablePlayTest, EndGameWhileMatchingShowsThePairsFoundSoFarWithoutTheCue) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE, 9060, true);
    Table* table = deal<Table>();
    runToMatching();
    clickCard(0);
    clickCard(7);
    ASSERT_EQ(getNumCorrect(), 1);
    const size_t cues = sound.playCount();
    table->endGame(true);
    EXPECT_EQ(sound.playCount(), cues);
    EXPECT_EQ(traceCapture.text().find("onGameOver"), std::string::npos);
    EXPECT_FALSE(Game::isRunning());
    EXPECT_EQ(table->getCards(), nullptr);
    EXPECT_EQ(messagesReceived(MSG_GAME_OVER_SHOWN), 1);
    EXPECT_EQ(windowCopy(), ratingScreen(1, 1));   // "Excellent" and "Score: 1/1"
}

TEST_F(TablePlayTest, AClickWhilePlacingTurnsAnUnplacedCardAndBeginsATurn) {
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    PlaceDownTimer::tick();
    PlaceDownTimer::tick();   // position 0 is placed
    const int unplaced = table->getPositionMap()[3];
    clickCard(unplaced);
    EXPECT_TRUE(cardAt(unplaced)->isFaceUp());
    EXPECT_EQ(table->getNumChosen(), 1);

    runToMatching();
    EXPECT_FALSE(cardAt(unplaced)->isFaceUp());
    // A wrong card completes the turn: both lie face down again and can be turned once more.
    const int other = (partnerOf(unplaced) + 1) % 4;
    ASSERT_NE(other, unplaced);
    clickCard(other);
    EXPECT_EQ(getNumTries(), 1);
    EXPECT_FALSE(cardAt(other)->isFaceUp());
    EXPECT_FALSE(cardAt(unplaced)->isFaceUp());
    clickCard(unplaced);
    EXPECT_TRUE(cardAt(unplaced)->isFaceUp());
    clickCard(partnerOf(unplaced));
    EXPECT_FALSE(cardAt(unplaced)->isPresent());
    EXPECT_FALSE(cardAt(partnerOf(unplaced))->isPresent());
}

TEST_F(TablePlayTest, ClicksOnFaceUpRemovedOrNoCardChangeNothing) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    runToMatching();
    clickCard(0);
    clickCard(7);   // a pair leaves the table
    clickCard(1);
    clickCard(1);   // face up now
    clickCard(0);   // the place of a removed card
    clickAt(2, 2);  // no card at all
    EXPECT_EQ(table->getNumChosen(), 1);
    EXPECT_EQ(getNumTries(), 1);
}

TEST_F(TablePlayTest, ALetterFormRedrawsOnlyTheFaceUpPictureCards) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    runToMatching();
    clickCard(3);
    const size_t before = host.presentations.size();
    table->applyLetterForm(LETTER_FORM_INITIAL);
    ASSERT_EQ(host.presentations.size(), before + 1);
    EXPECT_EQ(lastRedrawOf(3, before), before + 1);
    // The copy runs from the origin, but only the card's new glyph is sent to the screen;
    // the paint that its invalidation brings sends nothing.
    const RECT& slot = cardAt(3)->getOuterRect();
    ASSERT_EQ(host.presentations.back().changed.size(), 1u);
    const RECT sent = host.presentations.back().changed[0];
    EXPECT_TRUE(sent.left >= slot.left && sent.top >= slot.top && sent.right <= slot.right && sent.bottom <= slot.bottom);
    UpdateWindow(window);
    ASSERT_EQ(host.presentations.size(), before + 2);
    EXPECT_TRUE(host.presentations.back().changed.empty());
}

}  // namespace
