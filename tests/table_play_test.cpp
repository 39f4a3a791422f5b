// A memory game on the board: placing, study, turning down, matching, and the end of the game;
// and a judged pair on both boards that are played (the memory game and the open game).
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "board/game.h"
#include "board/open_table.h"
#include "board/table.h"
#include "cards/card_factories.h"
#include "common/numbers.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "tests/support/board_fixture.h"
#include "tests/support/watchers.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

constexpr int MATCH_CUE = 1611, MISMATCH_CUE = 1612, GAME_OVER_CUE = 1613;

class TablePlayTest : public BoardTest {
protected:
    // The first and the last presentation of the window, from the one numbered from on, whose
    // area ends at this card's slot (a card's redraw), counted from 1; 0 for none.
    size_t firstRedrawOf(int index, size_t from) const {
        for (size_t i = from; i < host.presentations.size(); ++i) {
            if (isRedrawOf(index, host.presentations[i])) return i + 1;
        }
        return 0;
    }
    size_t lastRedrawOf(int index, size_t from) const {
        size_t found = 0;
        for (size_t i = from; i < host.presentations.size(); ++i) {
            if (isRedrawOf(index, host.presentations[i])) found = i + 1;
        }
        return found;
    }

private:
    bool isRedrawOf(int index, const TestWindowHost::Presentation& presentation) const {
        const RECT& slot = cardAt(index)->getOuterRect();
        return presentation.area.right == slot.right && presentation.area.bottom == slot.bottom;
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
    EXPECT_TRUE(topBandShows("Score: 0/1"));
    EXPECT_EQ(sound.numbersPlayed(), std::vector<int>{MISMATCH_CUE});

    // A match: both leave the table and "Good work" shows at the bottom.
    clickCard(0);
    clickCard(2);
    EXPECT_FALSE(cardAt(0)->isPresent());
    EXPECT_FALSE(cardAt(2)->isPresent());
    EXPECT_EQ(shownOf(0), Shown::Nothing);
    EXPECT_EQ(shownOf(2), Shown::Nothing);
    EXPECT_TRUE(bottomBandShows("Good work"));
    EXPECT_TRUE(topBandShows("Score: 1/2"));
    EXPECT_EQ(getNumTries(), 2);

    // The last pair: the game-over cue, the rating and score, a fresh tally, the menus.
    clickCard(3);
    clickCard(1);
    EXPECT_EQ(sound.numbersPlayed(), (std::vector<int>{MISMATCH_CUE, MATCH_CUE, MATCH_CUE, GAME_OVER_CUE}));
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
    EXPECT_FALSE(isGreyed(STUDY_TIME_FIRST));
    const std::vector<uint32_t> shown = windowCopy();
    EXPECT_EQ(shown, ratingScreen(2, 3));     // "Good work" and "Score: 2/3"
    EXPECT_NE(shown, ratingScreen(2, 2));     // not "Excellent"

    // After the end, clicks do not reach the board.
    clickAt(400, 200);
    EXPECT_EQ(table->getNumChosen(), 0);
}

TEST_F(TablePlayTest, TheWindowShowsEachPhaseAsItBegins) {
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE);
    deal<Table>();
    deliverMessages();
    EXPECT_TRUE(topBandShows("I'm placing the cards down."));

    runPlacing();
    deliverMessages();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shownOf(i), Shown::Face) << "card " << i;
    EXPECT_TRUE(topBandShows("Remember where each card is! (Wait 2 seconds)"));

    // The end of the study time turns every card down on the screen at once.
    runStudy();
    deliverMessages();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shownOf(i), Shown::Back) << "card " << i;
    EXPECT_TRUE(topBandShows("Match the cards!"));
}

struct StudyTimeCase {
    const char* name;
    int command;
    int seconds;
};

class StudyTimeTest : public TablePlayTest, public ::testing::WithParamInterface<StudyTimeCase> {};

// The message tells the seconds the cards then really stay up: 50 main-loop passes a second.
TEST_P(StudyTimeTest, TheMessageTellsTheSecondsTheCardsStayUp) {
    const StudyTimeCase& c = GetParam();
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, c.command);
    deal<Table>();
    runPlacing();
    deliverMessages();
    EXPECT_TRUE(topBandShows("Remember where each card is! (Wait " + std::to_string(c.seconds) + " seconds)"));
    EXPECT_EQ(runStudy(), c.seconds * 50 + 1);   // the last pass turns the cards down
    EXPECT_FALSE(cardAt(0)->isFaceUp());
}

INSTANTIATE_TEST_SUITE_P(EveryStudyTime, StudyTimeTest,
                         ::testing::Values(StudyTimeCase{"TwoSeconds", 9060, 2}, StudyTimeCase{"FourSeconds", 9061, 4},
                                           StudyTimeCase{"SixSeconds", 9062, 6}, StudyTimeCase{"TenSeconds", 9063, 10},
                                           StudyTimeCase{"FifteenSeconds", 9064, 15},
                                           StudyTimeCase{"ThirtySeconds", 9065, 30}),
                         [](const ::testing::TestParamInfo<StudyTimeCase>& info) { return std::string(info.param.name); });

// A 4-card deal in each matching mode.
struct MatchingModeCase {
    const char* name;
    int matchingMode;
    int withoutPicture;   // cards that show no picture, only the headphones
};

const MatchingModeCase EVERY_MATCHING_MODE[] = {
    {"SoundToSound", MATCHING_SOUND_TO_SOUND, 4},
    {"PictureToSound", MATCHING_PICTURE_TO_SOUND, 2},
    {"PictureAndSound", MATCHING_PICTURE_AND_SOUND, 0},
    {"PictureToPicture", MATCHING_PICTURE_TO_PICTURE, 0},
};

std::string matchingModeName(const ::testing::TestParamInfo<MatchingModeCase>& info) { return info.param.name; }

class PlacingSoundTest : public TablePlayTest, public ::testing::WithParamInterface<MatchingModeCase> {};

// A card without a picture is placed speaking: its recording plays on the window thread and
// holds up the placing until it has been heard, so the cards speak one after another in
// position order.
TEST_P(PlacingSoundTest, CardsWithoutAPictureSpeakInPositionOrderOnTheWindowThread) {
    const MatchingModeCase& c = GetParam();
    chooseSettings(4, c.matchingMode);
    Table* table = deal<Table>();
    runPlacing();
    std::vector<int> expected;
    for (int p = 0; p < 4; ++p) {
        if (!table->cardAtPosition(p)->showsPicture()) expected.push_back(static_cast<int>(table->cardAtPosition(p)->getLetter()));
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(c.withoutPicture));
    EXPECT_EQ(sound.numbersPlayed(), expected);
    for (const RecordingSoundOutput::Played& played : sound.played()) EXPECT_EQ(played.thread, std::this_thread::get_id());
    EXPECT_TRUE(fakeClock.sleeps().empty());   // no highlight held by the clock: the recording holds it
}

INSTANTIATE_TEST_SUITE_P(EveryMatchingMode, PlacingSoundTest, ::testing::ValuesIn(EVERY_MATCHING_MODE), matchingModeName);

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

class RefreshPicturesTest : public TablePlayTest, public ::testing::WithParamInterface<MatchingModeCase> {};

// While every card lies face up (the study time), a new letter form redraws at once the cards
// that show a picture, and only those.
TEST_P(RefreshPicturesTest, ALetterFormRedrawsTheFaceUpPictureCardsOnly) {
    chooseSettings(4, GetParam().matchingMode);
    deal<Table>();
    runPlacing();
    const size_t before = host.presentations.size();
    board->applyLetterForm(LETTER_FORM_INITIAL);
    size_t pictures = 0;
    for (int i = 0; i < 4; ++i) {
        pictures += cardAt(i)->showsPicture() ? 1 : 0;
        EXPECT_EQ(lastRedrawOf(i, before) > 0, cardAt(i)->showsPicture()) << "card " << i;
    }
    EXPECT_EQ(pictures, 4u - static_cast<size_t>(GetParam().withoutPicture));
    EXPECT_EQ(host.presentations.size(), before + pictures);
}

INSTANTIATE_TEST_SUITE_P(EveryMatchingMode, RefreshPicturesTest, ::testing::ValuesIn(EVERY_MATCHING_MODE),
                         matchingModeName);

TEST_F(TablePlayTest, ALetterFormLeavesTheFaceDownCardsForTheirNextDraw) {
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

// ---- a judged pair, in the memory game and in the open game ----

struct JudgedPairCase {
    const char* name;
    bool openGame;
    bool soundOn;
    bool pairMatches;
    bool secondCardChangesFirst;   // leaves the table, turns back or loses its frame before the first
};

class JudgedPairTest : public TablePlayTest, public ::testing::WithParamInterface<JudgedPairCase> {};

// Both cards stay in view, face up (and framed in the open game), for as long as the cue
// plays or, with the cues off, for a 500 ms pause; only then does a pair leave the table, the
// second card first, and a wrong pair turn back, the second card first (the memory game), or
// lose its frames, the first card first (the open game).
TEST_P(JudgedPairTest, BothCardsStayInViewDuringTheCueOrPauseThenTheJudgementShows) {
    const JudgedPairCase& c = GetParam();
    chooseSettings(4, MATCHING_PICTURE_TO_PICTURE, 9060, c.soundOn);
    if (c.openGame) {
        deal<OpenTable>();
    } else {
        deal<Table>();
        runToMatching();
    }
    const int first = 0;
    const int second = c.pairMatches ? partnerOf(first) : (partnerOf(first) + 1) % 4;
    int watched = 0;
    size_t judged = 0;   // the presentations made before the cue or pause ended
    auto watchBothCards = [&] {
        ++watched;
        judged = host.presentations.size();
        for (int card : {first, second}) {
            EXPECT_EQ(shownOf(card), Shown::Face) << "card " << card;
            EXPECT_EQ(showsFrame(card), c.openGame) << "card " << card;
        }
    };
    WatchingClock clock(fakeClock, [&](DWORD milliseconds) {
        if (milliseconds == 500) watchBothCards();
    });
    WatchingSoundOutput output(&sound, watchBothCards);
    platform::setClock(&clock);
    platform::setSoundOutput(&output);
    clickCard(first);
    clickCard(second);
    platform::setClock(&fakeClock);
    platform::setSoundOutput(&sound);

    EXPECT_EQ(watched, 1);
    if (c.soundOn) {
        EXPECT_EQ(sound.numbersPlayed(), std::vector<int>{c.pairMatches ? MATCH_CUE : MISMATCH_CUE});
        EXPECT_TRUE(fakeClock.sleeps().empty());
    } else {
        EXPECT_EQ(sound.playCount(), 0u);
        EXPECT_EQ(fakeClock.sleeps(), std::vector<DWORD>{500});
    }
    const Shown after = c.pairMatches ? Shown::Nothing : c.openGame ? Shown::Face : Shown::Back;
    for (int card : {first, second}) {
        EXPECT_EQ(shownOf(card), after) << "card " << card;
        EXPECT_FALSE(showsFrame(card)) << "card " << card;
    }
    ASSERT_GT(firstRedrawOf(first, judged), 0u);
    ASSERT_GT(firstRedrawOf(second, judged), 0u);
    EXPECT_EQ(firstRedrawOf(second, judged) < firstRedrawOf(first, judged), c.secondCardChangesFirst);
    EXPECT_TRUE(topBandShows(c.pairMatches ? "Score: 1/1" : "Score: 0/1"));
}

INSTANTIATE_TEST_SUITE_P(
    BothBoards, JudgedPairTest,
    ::testing::Values(JudgedPairCase{"MemoryGameMatchWithTheCue", false, true, true, true},
                      JudgedPairCase{"MemoryGameMismatchWithTheCue", false, true, false, true},
                      JudgedPairCase{"MemoryGameMatchInSilence", false, false, true, true},
                      JudgedPairCase{"MemoryGameMismatchInSilence", false, false, false, true},
                      JudgedPairCase{"OpenGameMatchWithTheCue", true, true, true, true},
                      JudgedPairCase{"OpenGameMismatchWithTheCue", true, true, false, false},
                      JudgedPairCase{"OpenGameMatchInSilence", true, false, true, true},
                      JudgedPairCase{"OpenGameMismatchInSilence", true, false, false, false}),
    [](const ::testing::TestParamInfo<JudgedPairCase>& info) { return std::string(info.param.name); });

}  // namespace
