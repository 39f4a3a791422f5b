// Keyboard play: the focus over positions, skipping removed cards, and Enter picking like a click.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/table.h"
#include "cards/card_factories.h"
#include "screen/score.h"
#include "tests/support/board_fixture.h"

namespace {

// Drives the table's focus through the calls that the keys stand for, and checks where it lands
// and what Enter picks. A table of cases covers single moves on a fixed deal of two rows of seven.
// Each case walks to its start, takes cards away, presses one key and compares the focus. Two
// further tests cover Enter in the study and matching phases, and keys on a table that has no
// cards yet or whose game has ended.
enum class Key { Left, Right, Up, Down, Home, End };

void press(Table& table, Key key) {
    switch (key) {
        // Position 0 is at the right end of the top row and numbers grow leftwards, so Left is the
        // next position and Right the previous one.
        case Key::Left: table.focusNext(); break;
        case Key::Right: table.focusPrevious(); break;
        case Key::Up: table.focusUp(); break;
        case Key::Down: table.focusDown(); break;
        case Key::Home: table.focusFirst(); break;
        case Key::End: table.focusLast(); break;
    }
}

struct MoveCase {
    const char* name;
    // Reached by pressing Home and then Left this many times, with all cards still on the table.
    int from;
    Key key;
    std::vector<int> removed;   // positions taken off the table first
    // The position expected afterwards; it equals the start where the key finds nowhere to go.
    int to;
};

// 14 cards on 784 x 542: two rows of seven, positions 0..6 on top (right to left), 7..13 below.
class KeyboardMoveTest : public BoardTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    Table* dealTwoRowsOfSeven() {
        chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
        Table* table = deal<Table>();
        runToMatching();
        // The expected positions rest on seven columns: Down from 2 gives 2 + 7 = 9. Another
        // layout would make every vertical case wrong, so it is checked here.
        EXPECT_EQ(table->getColumns(), 7);
        return table;
    }
};

TEST_P(KeyboardMoveTest, MovesTheFocusOverPositions) {
    const MoveCase& c = GetParam();
    Table* table = dealTwoRowsOfSeven();
    press(*table, Key::Home);
    // The walk comes before the removals, because Left skips missing cards. With 3 and 4 already
    // gone, five presses from 0 would end on 7 instead of 5.
    for (int i = 0; i < c.from; ++i) press(*table, Key::Left);
    ASSERT_EQ(table->getFocusPos(), c.from);
    for (int p : c.removed) table->cardAtPosition(p)->removeFromTable();

    press(*table, c.key);
    EXPECT_EQ(table->getFocusPos(), c.to);
    for (int p = 0; p < 14; ++p) {
        // Checks every card, so a focus mark left behind on the old position fails as well as one
        // missing from the new.
        EXPECT_EQ(table->cardAtPosition(p)->isFocused(), p == c.to) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TwoRowsOfSeven, KeyboardMoveTest,
    ::testing::Values(MoveCase{"DownFrom2", 2, Key::Down, {}, 9},
                      MoveCase{"LeftFrom2", 2, Key::Left, {}, 3},
                      MoveCase{"RightFrom2", 2, Key::Right, {}, 1},
                      MoveCase{"LeftFromTheRowsLeftEnd", 6, Key::Left, {}, 7},
                      MoveCase{"RightBackToTheRowAbove", 7, Key::Right, {}, 6},
                      MoveCase{"UpFrom9", 9, Key::Up, {}, 2},
                      MoveCase{"UpFromTheTopRow", 3, Key::Up, {}, 3},
                      MoveCase{"DownFromTheBottomRow", 10, Key::Down, {}, 10},
                      MoveCase{"RightFromTheFirstDoesNotWrap", 0, Key::Right, {}, 0},
                      MoveCase{"LeftFromTheLastDoesNotWrap", 13, Key::Left, {}, 13},
                      MoveCase{"LeftSkipsRemovedCards", 2, Key::Left, {3, 4}, 5},
                      MoveCase{"RightSkipsRemovedCards", 5, Key::Right, {3, 4}, 2},
                      MoveCase{"DownOverARemovedCardStays", 2, Key::Down, {9}, 2},
                      MoveCase{"LeftWithNothingFurtherStays", 2, Key::Left, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 2},
                      MoveCase{"HomeTakesTheFirstOnTheTable", 4, Key::Home, {0, 1}, 2},
                      MoveCase{"EndTakesTheLastOnTheTable", 4, Key::End, {13, 12}, 11},
                      MoveCase{"EndWithEveryCardGoneLandsOnTheFirstPosition", 4, Key::End,
                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, EnterPicksTheFocusedCardOnlyWhereAClickWould) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    runPlacing();
    // Study time: every card is face up, so Enter picks nothing.
    table->activateFocused();
    EXPECT_EQ(table->getNumChosen(), 0);
    // Once the study time is over the cards lie face down, and from here Enter can pick.
    runStudy();

    // Before any move, Enter concerns position 0; a second Enter on the now face-up card does nothing.
    table->activateFocused();
    EXPECT_TRUE(table->cardAtPosition(0)->isFaceUp());
    EXPECT_EQ(table->getNumChosen(), 1);
    table->activateFocused();
    EXPECT_EQ(table->getNumChosen(), 1);

    // With every card after position 2 gone, Left stays on 2 and Enter still picks it.
    for (int p = 3; p < 14; ++p) table->cardAtPosition(p)->removeFromTable();
    // Starting from 0, the first two moves reach 1 and 2, and the third finds no card further on.
    table->focusNext();
    table->focusNext();
    table->focusNext();
    ASSERT_EQ(table->getFocusPos(), 2);
    table->activateFocused();
    // The card at 0 was the first choice and this is the second, which completes one try whether
    // or not the two match.
    EXPECT_EQ(getNumTries(), 1);
}

TEST_F(BoardTest, KeysWithoutCardsDoNothing) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* undealt = new Table(window, cursor);
    setBoard(undealt);
    // No card exists yet, so each key must cope with an empty table and leave the focus at 0.
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Home, Key::End}) press(*undealt, key);
    undealt->activateFocused();
    EXPECT_EQ(undealt->getFocusPos(), 0);

    Table* ended = deal<Table>();
    runToMatching();
    // Moves the focus to 1 before the game ends, so the last check can tell a focus that stayed
    // put from one set back to 0.
    ended->focusNext();
    ended->endGame(true);
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Home, Key::End}) press(*ended, key);
    ended->activateFocused();
    EXPECT_EQ(ended->getFocusPos(), 1);
}

}  // namespace
