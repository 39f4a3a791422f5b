// Tests of the game tally: when a game is over, and what it writes to the trace.
#include <gtest/gtest.h>

#include "board/game.h"
#include "screen/score.h"
#include "tests/support/trace_capture.h"

namespace {

// Checks when the game counts as over and what asking that question writes to the trace. The deal
// that Game holds and the score that countMatch() and countMismatch() change are module state,
// shared by the whole test program. The fixture therefore clears both before and after each test.
class GameTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::end();
        resetScore();
    }
    void TearDown() override {
        Game::end();
        resetScore();
    }
    static void findPairs(int pairs) {
        for (int i = 0; i < pairs; ++i) countMatch();
    }
};

TEST_F(GameTallyTest, OverOnceEveryPairOfTheDealIsFound) {
    struct Case {
        int found;
        bool over;
    };
    // Fourteen cards make seven pairs, so six found leaves the game open and seven ends it. Eight,
    // one more than the deal holds, must still count as over.
    for (const Case& c : {Case{0, false}, Case{6, false}, Case{7, true}, Case{8, true}}) {
        SCOPED_TRACE(c.found);
        resetScore();
        Game::begin(14);
        findPairs(c.found);
        TraceCapture trace;
        EXPECT_EQ(Game::isOver(), c.over);
        EXPECT_TRUE(Game::isRunning());
    }
}

TEST_F(GameTallyTest, EndStopsTheGameAndForgetsTheDeal) {
    Game::begin(14);
    countMismatch();
    EXPECT_TRUE(Game::isRunning());
    EXPECT_EQ(Game::getNumCards(), 14);
    Game::end();
    EXPECT_FALSE(Game::isRunning());
    EXPECT_EQ(Game::getNumCards(), 0);
    TraceCapture trace;
    EXPECT_TRUE(Game::isOver());  // no pairs left to find
}

TEST_F(GameTallyTest, IsOverWritesTheStateThenItsAnswer) {
    Game::begin(14);
    findPairs(6);
    {
        TraceCapture trace;
        Game::isOver();
        EXPECT_EQ(trace.text(), "numCards: 14\n numCorrect: 6\nThe game is running\nGame::isOver() returns false\n");
    }
    countMatch();
    // Ending the game drops the deal but leaves the score alone, so the expected trace shows 0
    // cards beside 7 correct.
    Game::end();
    TraceCapture trace;
    Game::isOver();
    EXPECT_EQ(trace.text(), "numCards: 0\n numCorrect: 7\nThe game is not running\nGame::isOver() returns true\n");
}

}  // namespace
