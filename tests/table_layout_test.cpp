// The deal: slot size from the client area, rows from right to left, centring, the two shuffles.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/table.h"
#include "cards/card_factories.h"
#include "platform/win_crt.h"
#include "tests/deal_cases.h"
#include "tests/support/board_fixture.h"

namespace {

// The classic generator, written out here as the reference the deal is measured against.
class ReferenceRand {
public:
    explicit ReferenceRand(unsigned seed) : state(seed) {}
    int next() {
        // The unsigned product wraps, and the result is bits 16 to 30 of the new state, so it lies
        // in 0 to 32767. Seed 1 gives state 2745024 and returns 41.
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7fff);
    }

private:
    unsigned state;
};

// Each LayoutCase holds a client size, a card count and the slots expected for them. A case may
// leave some expectations open, and the general checks over all slots still run for it.
class TableLayoutTest : public BoardTest, public ::testing::WithParamInterface<LayoutCase> {};

// Takes a position on the table, counted from the right-hand end of the top row, not an index into
// getCards().
RECT slotAt(const Table& table, int position) {
    return table.cardAtPosition(position)->getOuterRect();
}

TEST_P(TableLayoutTest, LaysRowsFromTheRightAndCentresThem) {
    const LayoutCase& c = GetParam();
    // The resize has to come before the deal, which works out the slots from the client area.
    if (c.width != 784 || c.height != 542) resizeClient(c.width, c.height);
    chooseSettings(c.numCards, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();

    ASSERT_EQ(table->getNumCards(), c.numCards);
    EXPECT_EQ(table->getColumns(), c.columns);
    const RECT first = slotAt(*table, 0);
    // A width of 0 means that the case does not state the slot size.
    if (c.cardWidth > 0) {
        EXPECT_EQ(first.right - first.left, c.cardWidth);
        EXPECT_EQ(first.bottom - first.top, c.cardHeight);
    }
    // The lefts are listed from position 0, the rightmost slot, so they fall along the list. A
    // list shorter than the row checks only that many slots.
    for (size_t i = 0; i < c.firstRowLefts.size(); ++i) {
        EXPECT_EQ(slotAt(*table, static_cast<int>(i)).left, c.firstRowLefts[i]) << "position " << i;
    }
    // 0 is a possible top, so a negative number marks a top that the case leaves open.
    if (c.firstRowTop >= 0) {
        EXPECT_EQ(first.top, c.firstRowTop);
    }
    if (c.secondRowTop >= 0) {
        // Position c.columns is the first slot of the second row, so a case that states this top
        // needs more cards than columns.
        EXPECT_EQ(slotAt(*table, c.columns).top, c.secondRowTop);
    }

    // Every slot has the first one's size; a position's column and row follow from columns,
    // each row running right to left and starting again at the right-hand end.
    const int perRow = std::min(c.columns, c.numCards);
    int minLeft = first.left, maxRight = first.right, minTop = first.top, maxBottom = first.bottom;
    for (int p = 0; p < c.numCards; ++p) {
        const RECT slot = slotAt(*table, p);
        EXPECT_EQ(slot.right - slot.left, first.right - first.left) << "position " << p;
        EXPECT_EQ(slot.bottom - slot.top, first.bottom - first.top) << "position " << p;
        // The left edge is compared with the top row's slot in the same column, the top edge with
        // the first slot of the same row. With seven columns, position 9 is held against position
        // 2 and position 7.
        EXPECT_EQ(slot.left, slotAt(*table, p % perRow).left) << "position " << p;
        EXPECT_EQ(slot.top, slotAt(*table, p - p % perRow).top) << "position " << p;
        if (p % perRow > 0) {
            // Strictly less, so neighbours may not even touch. In the 14-card deal, position 1
            // ends at 648 and position 0 begins at 655.
            EXPECT_LT(slot.right, slotAt(*table, p - 1).left) << "position " << p;
        }
        if (p >= perRow) {
            EXPECT_GT(slot.top, slotAt(*table, p - perRow).bottom) << "position " << p;
        }
        // The type is spelled out because RECT holds LONG and the bounds are int; std::min cannot
        // deduce one type from two different ones.
        minLeft = std::min<int>(minLeft, slot.left);
        maxRight = std::max<int>(maxRight, slot.right);
        minTop = std::min<int>(minTop, slot.top);
        maxBottom = std::max<int>(maxBottom, slot.bottom);
    }
    // Centred: the slack on either side differs by at most the odd pixel.
    EXPECT_LE(std::abs((c.width - maxRight) - minLeft), 1);
    // With 14 cards in 784 x 542 the block runs from 141 to 402, which leaves 141 pixels above and
    // 140 below.
    EXPECT_LE(std::abs((c.height - maxBottom) - minTop), 1);
}

// The case's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TableLayoutTest, ::testing::ValuesIn(layoutCases()),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(BoardTest, FourteenCardsLieInTwoRowsOfSevenWithTheWorkedSlots) {
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    for (int p = 0; p < 14; ++p) {
        const RECT slot = slotAt(*table, p);
        const int column = p % 7;
        // Slots are 97 wide and 104 apart, so column 6 begins at 655 - 624 = 31.
        EXPECT_EQ(slot.left, 655 - 104 * column) << "position " << p;
        EXPECT_EQ(slot.right, 752 - 104 * column) << "position " << p;
        EXPECT_EQ(slot.top, p < 7 ? 141 : 276) << "position " << p;
        EXPECT_EQ(slot.bottom, p < 7 ? 267 : 402) << "position " << p;
    }
}

TEST_F(BoardTest, AClientAreaTooSmallForAnySlotStillDeals) {
    // 4 x 4 holds 4 x 3.3 slots of width 1, fewer than 14: the slot width is 0.
    resizeClient(4, 4);
    chooseSettings(14, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    ASSERT_NE(table->getCards(), nullptr);
    const RECT first = slotAt(*table, 0);
    EXPECT_EQ(first.left, first.right);
    EXPECT_EQ(first.top, first.bottom);
    // Slots without width or height all fall on the same empty rectangle, so each card, taken here
    // by index, must match the first slot on every edge.
    for (int i = 0; i < 14; ++i) {
        ASSERT_NE(table->getCards()[i], nullptr);
        const RECT slot = table->getCards()[i]->getOuterRect();
        EXPECT_EQ(slot.left, first.left);
        EXPECT_EQ(slot.right, first.right);
        EXPECT_EQ(slot.top, first.top);
        EXPECT_EQ(slot.bottom, first.bottom);
    }
}

// Pins how many random numbers a deal takes, not which cards it gives. One draw more or less would
// shift everything drawn later from the same seed.
TEST_F(BoardTest, ADealConsumesOneRandomNumberPerSlotSwapAndOnePerLetter) {
    for (int numCards : {4, 14, 56}) {
        const unsigned seed = 4242u + static_cast<unsigned>(numCards);
        crt::srand(seed);
        chooseSettings(numCards, MATCHING_PICTURE_TO_PICTURE);
        deal<Table>();
        ReferenceRand reference(seed);
        // The letters take 28 draws whatever the number of cards, so 4 cards use 3 + 28 = 31 and
        // 56 cards use 55 + 28 = 83. The next value from both generators must then agree.
        for (int i = 0; i < numCards - 1 + 28; ++i) reference.next();
        EXPECT_EQ(crt::rand(), reference.next()) << numCards << " cards";
    }
}

class GoldenDealTest : public BoardTest, public ::testing::WithParamInterface<GoldenDeal> {};

TEST_P(GoldenDealTest, ASeedGivesTheSameDeal) {
    const GoldenDeal& golden = GetParam();
    // Seeded right before the deal, since any draw in between would change the outcome.
    crt::srand(GOLDEN_DEAL_SEED);
    chooseSettings(golden.numCards, MATCHING_PICTURE_TO_PICTURE);
    Table* table = deal<Table>();
    const int n = table->getNumCards();
    ASSERT_EQ(n, golden.numCards);

    std::vector<int> map(table->getPositionMap(), table->getPositionMap() + n);
    std::vector<uint32_t> letters;
    // Letters are collected by card index, while the position map ties indexes to places on the
    // table.
    for (int i = 0; i < n; ++i) letters.push_back(table->getCards()[i]->getLetter());
    EXPECT_EQ(map, golden.positionMap);
    EXPECT_EQ(letters, golden.letterByIndex);

    // The map is a permutation, and the two cards of a letter sit at i and i + n/2.
    EXPECT_EQ(std::set<int>(map.begin(), map.end()).size(), static_cast<size_t>(n));
    std::set<uint32_t> distinct;
    // With 14 cards, cards 0 and 7 are a pair, as are 6 and 13. Counting the distinct letters then
    // shows that no letter was dealt to two pairs.
    for (int i = 0; i < n / 2; ++i) {
        EXPECT_EQ(letters[i], letters[i + n / 2]);
        distinct.insert(letters[i]);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(n / 2));
}

// The name is made from the card count alone, so two golden deals with the same count would clash.
INSTANTIATE_TEST_SUITE_P(
    Pinned, GoldenDealTest, ::testing::ValuesIn(goldenDeals()),
    [](const ::testing::TestParamInfo<GoldenDeal>& info) { return std::to_string(info.param.numCards) + "Cards"; });

}  // namespace
