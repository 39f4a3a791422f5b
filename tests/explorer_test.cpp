// The alphabet explorer: 28 cards in table order, titles by letter form, picks that only speak.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/alphabet_explorer.h"
#include "board/game.h"
#include "cards/card_factories.h"
#include "common/numbers.h"
#include "screen/score.h"
#include "settings/settings.h"
#include "tests/support/board_fixture.h"

namespace {

// Deals an alphabet explorer through the board fixture and checks what a player would meet: the
// card table, the title band, the sounds, the messages sent and the window's pixels. Settings that
// should shape the deal are chosen before deal() runs; later changes go straight to the returned
// explorer. The parameterised tests take a number-of-cards setting as their parameter, and share
// one check of the 28 cards with the test that lays out the table a second time.
class ExplorerDealTest : public BoardTest, public ::testing::WithParamInterface<int> {};

void expectTheAlphabetInOrder(const AlphabetExplorer& explorer) {
    // A failed ASSERT leaves only this helper, not the test that called it. It still keeps the
    // lookups below from running past a short or null card table.
    ASSERT_EQ(explorer.getNumCards(), 28);
    ASSERT_NE(explorer.getCards(), nullptr);
    for (int p = 0; p < 28; ++p) EXPECT_EQ(explorer.getPositionMap()[p], p);
    const Card* alif = explorer.getCards()[0];
    const Card* yaa = explorer.getCards()[27];
    // 1575 is U+0627 and 1610 is U+064A. The 28 letters are not consecutive code points, as that
    // span holds 36 values, so both ends of the table are pinned by number and by name.
    EXPECT_EQ(alif->getLetter(), 1575u);
    EXPECT_STREQ(alif->getName(), "alif");
    EXPECT_EQ(yaa->getLetter(), 1610u);
    EXPECT_STREQ(yaa->getName(), "yaa");
    for (int i = 0; i < 28; ++i) {
        const Card* card = explorer.getCards()[i];
        EXPECT_TRUE(card->isFaceUp());
        EXPECT_TRUE(card->showsPicture());
        EXPECT_TRUE(card->playsSound());
        // alif's slot is the top right one.
        EXPECT_LE(alif->getOuterRect().top, card->getOuterRect().top);
        EXPECT_GE(alif->getOuterRect().right, card->getOuterRect().right);
    }
}

TEST_P(ExplorerDealTest, AlwaysLaysOutTheWholeAlphabet) {
    chooseSettings(GetParam(), MATCHING_PICTURE_AND_SOUND);
    AlphabetExplorer* explorer = deal<AlphabetExplorer>();
    expectTheAlphabetInOrder(*explorer);
    EXPECT_FALSE(explorer->getShowsResults());
}

// 4 is far below 28 and 56 is twice it, so a deal that followed the setting would fail either way.
// The lambda names the cases 4Cards and 56Cards, because gtest allows only letters, digits and
// underscores in such names.
INSTANTIATE_TEST_SUITE_P(NumberOfCardsSetting, ExplorerDealTest, ::testing::Values(4, 56),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Cards"; });

// The title across the top names the letter form on show: the one chosen when the explorer
// is dealt, then each one chosen while exploring.
TEST_F(BoardTest, ExplorerTitleNamesTheLetterFormOnShow) {
    const std::pair<LetterForm, const char*> titles[] = {
        {LETTER_FORM_INITIAL, "The Arabic Alphabet (Initial Forms)"},
        {LETTER_FORM_MEDIAL, "The Arabic Alphabet (Medial Forms)"},
        {LETTER_FORM_FINAL, "The Arabic Alphabet (Final Forms)"},
        {LETTER_FORM_ISOLATED, "The Arabic Alphabet"},
    };
    // Four deals with four changes each cover all 16 pairs of old and new form. The inner loop
    // also meets the form already on show, and the next deal must take its title from the setting,
    // not from the last form applied.
    for (const auto& [dealtWith, dealtTitle] : titles) {
        onLetterFormSelect(dealtWith);
        AlphabetExplorer* explorer = deal<AlphabetExplorer>();
        EXPECT_TRUE(topBandShows(dealtTitle)) << "dealt with " << dealtWith;
        for (const auto& [chosen, title] : titles) {
            explorer->applyLetterForm(chosen);
            EXPECT_TRUE(topBandShows(title)) << "dealt with " << dealtWith << ", then " << chosen;
        }
    }
}

TEST_F(BoardTest, ExplorerPickingTheSameCardTwiceSpeaksTwiceAndCountsNothing) {
    AlphabetExplorer* explorer = deal<AlphabetExplorer>();
    clickCard(3);
    clickCard(3);
    ASSERT_TRUE(waitForSounds(2));
    // Held in one local vector so that begin() and end() below belong to the same container.
    const std::vector<DWORD> sleeps = fakeClock.sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000u), 2);   // two one-second highlights
    EXPECT_EQ(getNumTries(), 0);
    EXPECT_EQ(explorer->getPairPosition(), 0);
    clickAt(2, 2);   // between the cards: nothing
    // Still 2 after the third click, so a click that hits no card adds no sound.
    EXPECT_EQ(sound.playCount(), 2u);
    EXPECT_EQ(traceCapture.text().find("Game::isOver"), std::string::npos);
}

TEST_F(BoardTest, ExplorerDealtAgainReplacesItsCardsCleanly) {
    // No command deals a board twice; a second deal must still free the old cards and keep
    // the new position map.
    AlphabetExplorer* explorer = deal<AlphabetExplorer>();
    explorer->setTable(RECT{625, 54, 774, 232}, 7, 9);   // the first slot of a 14-card deal here
    expectTheAlphabetInOrder(*explorer);
}

TEST_F(BoardTest, ExplorerLetterFormRedrawsEveryCardAndTheTitle) {
    onLetterFormSelect(LETTER_FORM_ISOLATED);
    AlphabetExplorer* explorer = deal<AlphabetExplorer>();
    const size_t before = host.presentations.size();
    const COLORREF unchanged = windowPixel(0, 0);
    explorer->applyLetterForm(LETTER_FORM_MEDIAL);
    // At least one presentation for each of the 28 cards; the bound is open above because drawing
    // the title may add more.
    EXPECT_GE(host.presentations.size(), before + 28);
    EXPECT_TRUE(topBandShows("The Arabic Alphabet (Medial Forms)"));
    EXPECT_EQ(windowPixel(0, 0), unchanged);
}

TEST_F(BoardTest, ExplorerEndsWithoutARating) {
    AlphabetExplorer* explorer = deal<AlphabetExplorer>();
    // Sampled while the board is still up, so the loop below compares the cleared window with the
    // colour it had around the cards.
    const COLORREF background = windowPixel(0, 0);
    explorer->endGame(true);
    EXPECT_EQ(messagesReceived(MSG_BOARD_CLOSED), 1);
    EXPECT_EQ(messagesReceived(MSG_GAME_OVER_SHOWN), 0);
    EXPECT_FALSE(Game::isRunning());
    const platform::PixelSurface surface = platform::windowPixels(window);
    bool allBackground = true;
    for (int y = 0; y < surface.height; ++y) {
        // Folding every pixel into one flag gives a single failure instead of one per pixel.
        for (int x = 0; x < surface.width; ++x) allBackground &= windowPixel(x, y) == background;
    }
    EXPECT_TRUE(allBackground);
}

}  // namespace
