// The open game: every card face up, a frame on the first card of a pair, pairs judged at once.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "board/game.h"
#include "board/open_table.h"
#include "cards/card_factories.h"
#include "common/numbers.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "tests/support/board_fixture.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

class OpenTableTest : public BoardTest {
protected:
    OpenTable* dealOpen(int numCards) {
        chooseSettings(numCards, MATCHING_PICTURE_TO_PICTURE);
        return deal<OpenTable>();
    }
};

TEST_F(OpenTableTest, ShowsEveryCardAtOnceWithoutTimers) {
    OpenTable* table = dealOpen(14);
    for (int i = 0; i < 14; ++i) EXPECT_TRUE(table->getCards()[i]->isFaceUp());
    for (int i = 0; i < 14; ++i) EXPECT_EQ(shownOf(i), Shown::Face) << "card " << i;
    EXPECT_TRUE(topBandShows("Match the cards!"));
    EXPECT_FALSE(PlaceDownTimer::isRunning());
    EXPECT_FALSE(FlipOverTimer::isRunning());
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    EXPECT_FALSE(isGreyed(CMD_END_GAME));
}

// In Sound to Sound every card is revealed with its one-second hold, one after another. A
// request to close that arrives meanwhile cuts that short: the card being held finishes,
// the rest turn up unspoken, and the request waits in the queue for the main loop. Other
// messages do not cut it, and nothing else is handled during the deal.
TEST_F(OpenTableTest, ARequestToCloseCutsTheSpokenDealShort) {
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool closes;
    } cases[] = {
        {"close box", WM_CLOSE, 0, 0, true},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, KEY_ALT_DOWN, true},
        {"Game > Exit", WM_COMMAND, CMD_EXIT, 0, true},
        {"system menu close", WM_SYSCOMMAND, SC_CLOSE, 0, true},
        {"Alt alone", WM_SYSKEYDOWN, VK_MENU, KEY_ALT_DOWN, false},
        {"a click", WM_LBUTTONUP, 0, MAKELPARAM(10, 10), false},
        {"New", WM_COMMAND, CMD_NEW, 0, false},
    };
    constexpr int CARDS = 14;
    constexpr int SPOKEN_BEFORE = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t earlier = fakeClock.sleeps().size();
        auto holds = [&] {
            const std::vector<DWORD> sleeps = fakeClock.sleeps();
            return std::count(sleeps.begin() + static_cast<std::ptrdiff_t>(earlier), sleeps.end(), 1000u);
        };
        bool posted = false;
        host.onReadPendingInput = [&] {
            if (posted || holds() < SPOKEN_BEFORE) return;
            posted = true;
            PostMessageA(window, c.message, c.wParam, c.lParam);
        };
        chooseSettings(CARDS, MATCHING_SOUND_TO_SOUND);
        const int eventPasses = host.processEventsCount;
        OpenTable* table = deal<OpenTable>();
        host.onReadPendingInput = nullptr;
        EXPECT_EQ(holds(), c.closes ? SPOKEN_BEFORE : CARDS);
        // The deal only reads input: a full pass of the window system's events would open a
        // menu clicked meanwhile, or report a resize, inside the deal.
        EXPECT_EQ(host.processEventsCount, eventPasses);
        for (int i = 0; i < CARDS; ++i) EXPECT_TRUE(table->getCards()[i]->isFaceUp()) << i;
        MSG msg{};
        EXPECT_TRUE(PeekMessageA(&msg, window, c.message, c.message, PM_REMOVE));   // still there for the loop
    }
}

TEST_F(OpenTableTest, TheSameCardTwiceIsAWrongTryAndLeavesNoFrame) {
    OpenTable* table = dealOpen(14);
    clickCard(0);
    EXPECT_TRUE(cardAt(0)->isSelected());
    EXPECT_EQ(table->getPairPosition(), 1);
    clickCard(0);
    EXPECT_FALSE(cardAt(0)->isSelected());
    EXPECT_TRUE(cardAt(0)->isPresent());
    EXPECT_EQ(getNumTries(), 1);
    EXPECT_EQ(getNumCorrect(), 0);
    EXPECT_EQ(table->getPairPosition(), 0);
}

TEST_F(OpenTableTest, AClickBesideTheCardsOrOnARemovedPairDoesNotAdvance) {
    OpenTable* table = dealOpen(14);
    clickCard(0);
    clickCard(7);   // a pair leaves the table
    ASSERT_FALSE(cardAt(0)->isPresent());
    clickCard(1);
    ASSERT_EQ(table->getPairPosition(), 1);
    const RECT& a = cardAt(1)->getCardRect();
    clickAt(a.left - 1, (a.top + a.bottom) / 2);   // between two cards
    clickAt(2, 2);
    clickCard(0);
    EXPECT_EQ(table->getPairPosition(), 1);
    EXPECT_TRUE(cardAt(1)->isSelected());
    EXPECT_EQ(getNumTries(), 1);
}

TEST_F(OpenTableTest, TwoRightPairsOfFourEndTheGameWithExcellent) {
    OpenTable* table = dealOpen(4);
    clickCard(0);
    clickCard(2);
    EXPECT_TRUE(Game::isRunning());
    clickCard(3);
    clickCard(1);
    EXPECT_FALSE(Game::isRunning());
    EXPECT_EQ(table->getCards(), nullptr);
    EXPECT_EQ(messagesReceived(MSG_GAME_OVER_SHOWN), 1);
    EXPECT_TRUE(isGreyed(CMD_END_GAME));
    const std::vector<uint32_t> shown = windowCopy();
    EXPECT_EQ(shown, ratingScreen(2, 2));   // "Excellent" and "Score: 2/2"
    EXPECT_NE(shown, ratingScreen(2, 3));
}

TEST_F(OpenTableTest, WithTheCuesOffEveryJudgedPairWaitsHalfASecond) {
    dealOpen(4);
    const std::vector<int> picks = {0, 1, 1, 3, 0, 2};   // wrong, right, right
    for (size_t i = 0; i < picks.size(); ++i) {
        clickCard(picks[i]);
        const std::vector<DWORD> sleeps = fakeClock.sleeps();
        EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500u), static_cast<long>((i + 1) / 2)) << "pick " << i;
    }
    EXPECT_EQ(sound.playCount(), 0u);
}

TEST_F(OpenTableTest, EnterOnAFramedCardPicksItAgain) {
    OpenTable* table = dealOpen(14);
    table->activateFocused();
    Card* focused = table->cardAtPosition(0);
    EXPECT_TRUE(focused->isSelected());
    table->activateFocused();
    EXPECT_FALSE(focused->isSelected());
    EXPECT_EQ(getNumTries(), 1);
    EXPECT_EQ(table->getPairPosition(), 0);
}

}  // namespace
