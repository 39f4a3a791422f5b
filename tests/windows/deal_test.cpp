// The game on the real Win32 deals and lays out as it does on Linux: the same slots for the
// same client size and the same cards for the same seed (tests/deal_cases.h, which the Linux
// tests check too). The game's own window, menus and settings do the work.
#include <string>
#include <vector>

#include "app/current_table.h"
#include "board/table.h"
#include "cards/card.h"
#include "common/numbers.h"
#include "settings/settings.h"
#include "tests/deal_cases.h"
#include "tests/windows/game_window.h"

namespace {

class DealTest : public GameWindowTest {
protected:
    // Chooses the number of cards and the matching mode from the menus, then New.
    Table* deal(int numCards, unsigned matchingMode) {
        for (unsigned command = NUM_CARDS_FIRST; command <= NUM_CARDS_LAST; ++command) {
            if (numCardsFor(static_cast<int>(command)) == numCards) choose(command);
        }
        choose(matchingMode);
        choose(CMD_NEW);
        return getCurrentTable();
    }
};

class LayoutOnWin32Test : public DealTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutOnWin32Test, LaysTheSameSlotsForTheSameClientSize) {
    const LayoutCase& c = GetParam();
    RECT client;
    resizeClient(c.width, c.height);
    GetClientRect(window, &client);
    if (client.right != c.width || client.bottom != c.height) GTEST_SKIP() << "Windows keeps the window larger";
    Table* table = deal(c.numCards, MATCHING_PICTURE_TO_PICTURE);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getNumCards(), c.numCards);
    EXPECT_EQ(table->getColumns(), c.columns);
    const RECT first = table->cardAtPosition(0)->getOuterRect();
    if (c.cardWidth > 0) {
        EXPECT_EQ(first.right - first.left, c.cardWidth);
        EXPECT_EQ(first.bottom - first.top, c.cardHeight);
    }
    for (size_t i = 0; i < c.firstRowLefts.size(); ++i) {
        EXPECT_EQ(table->cardAtPosition(static_cast<int>(i))->getOuterRect().left, c.firstRowLefts[i]) << "position " << i;
    }
    if (c.firstRowTop >= 0) {
        EXPECT_EQ(first.top, c.firstRowTop);
    }
    if (c.secondRowTop >= 0) {
        EXPECT_EQ(table->cardAtPosition(c.columns)->getOuterRect().top, c.secondRowTop);
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, LayoutOnWin32Test, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class GoldenDealOnWin32Test : public DealTest, public ::testing::WithParamInterface<GoldenDeal> {};

TEST_P(GoldenDealOnWin32Test, ASeedGivesTheSameCardsInTheSamePlaces) {
    const GoldenDeal& golden = GetParam();
    resizeClient(784, 542);
    // The window seeded the generator with the time when it was made; the test seeds it again.
    crt::srand(GOLDEN_DEAL_SEED);
    Table* table = deal(golden.numCards, MATCHING_PICTURE_TO_PICTURE);
    ASSERT_NE(table, nullptr);
    const int n = table->getNumCards();
    ASSERT_EQ(n, golden.numCards);
    const std::vector<int> map(table->getPositionMap(), table->getPositionMap() + n);
    std::vector<uint32_t> letters;
    for (int i = 0; i < n; ++i) letters.push_back(table->getCards()[i]->getLetter());
    EXPECT_EQ(map, golden.positionMap);
    EXPECT_EQ(letters, golden.letterByIndex);
}

INSTANTIATE_TEST_SUITE_P(Pinned, GoldenDealOnWin32Test, ::testing::ValuesIn(goldenDeals()),
                         [](const ::testing::TestParamInfo<GoldenDeal>& info) {
                             return std::to_string(info.param.numCards) + "Cards";
                         });

}  // namespace
