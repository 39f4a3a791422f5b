// Tests of the card: geometry and hit-testing, drawing by state, speaking with the highlight,
// and the factories that make the decks.
#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card.h"
#include "cards/card_factories.h"
#include "letters/arabic_alphabet.h"
#include "platform/testing.h"
#include "tests/game_window_fixture.h"
#include "tests/support/watchers.h"

namespace {

// The tests build real cards on the fixture's window, change their state and compare pixels in two
// places: the back buffer, where cards are drawn, and the window, which shows only what has been
// copied to it. The speaking tests put watchers in place of the platform's clock, sound output and
// text engine, so that the screen can be examined in the middle of a reveal. The factory tests
// fill an array of raw card pointers, which the Deck helper owns and deletes.
const RECT SLOT = {0, 0, 100, 140};  // cardRect (5, 7, 95, 133), glyphRect (14, 19, 86, 121)

class CardsTest : public GameWindowTest {
protected:
    // Letter and name are independent arguments, so a test that changes one should change the
    // other too. Cards made here all use the shared default face brush and must not delete it.
    std::unique_ptr<Card> makeCard(bool showsPicture, bool playsSound, uint32_t letter = 1576, const char* name = "baa",
                                   RECT outer = SLOT) {
        return std::make_unique<Card>(window, outer, showsPicture, playsSound, letter, name, getDefaultFaceBrush(),
                                      false, LETTER_FORM_ISOLATED);
    }
    // RECT has no equality operator, so the four fields are compared one by one.
    static bool sameRect(const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// ---- geometry --------------------------------------------------------------------------

TEST_F(CardsTest, RectanglesShrinkByATwentiethThenATenth) {
    struct Case {
        RECT outer, card, glyph;
    };
    // Margins are whole-number divisions, taken separately for width and height. In the first row
    // 100 / 20 = 5 and 140 / 20 = 7 give the card, then 90 / 10 = 9 and 126 / 10 = 12 give the
    // glyph. In the last row 19 / 20 = 0, so the card fills its slot, and 19 / 10 = 1 still
    // shrinks the glyph.
    const Case cases[] = {
        {{0, 0, 100, 140}, {5, 7, 95, 133}, {14, 19, 86, 121}},
        {{300, 200, 397, 326}, {304, 206, 393, 320}, {312, 217, 385, 309}},
        {{10, 20, 29, 39}, {10, 20, 29, 39}, {11, 21, 28, 38}},
    };
    for (const Case& c : cases) {
        auto card = makeCard(true, false, 1576, "baa", c.outer);
        EXPECT_TRUE(sameRect(card->getOuterRect(), c.outer));
        EXPECT_TRUE(sameRect(card->getCardRect(), c.card)) << c.outer.left;
        EXPECT_TRUE(sameRect(card->getGlyphRect(), c.glyph)) << c.outer.left;
    }
}

TEST_F(CardsTest, ContainsTheFourEdgesOfTheCardButNotTheSlotsBand) {
    auto card = makeCard(true, false);
    struct Case {
        int x, y;
        bool inside;
    };
    // The right and bottom edges, 95 and 133, count as inside, although drawing stops one pixel
    // earlier.
    const Case cases[] = {
        {5, 70, true},  {95, 70, true},  {50, 7, true},   {50, 133, true}, {5, 7, true},   {95, 133, true},
        {4, 70, false}, {96, 70, false}, {50, 6, false},  {50, 134, false}, {0, 0, false}, {-50, -70, false},
    };
    // A focused card is drawn over the whole slot, but the area that takes clicks must remain the
    // smaller cardRect, so the same table holds for both passes.
    for (bool focused : {false, true}) {
        if (focused) card->focus();
        for (const Case& c : cases) EXPECT_EQ(card->contains(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(CardsTest, AcceptsAClickOnlyFaceDownAndOnTheTable) {
    auto card = makeCard(true, false);
    EXPECT_TRUE(card->acceptsClick(50, 70));
    EXPECT_FALSE(card->acceptsClick(4, 70));
    card->turnFaceUp();
    EXPECT_FALSE(card->acceptsClick(50, 70));
    card->turnFaceDown();
    EXPECT_TRUE(card->acceptsClick(50, 70));
    // The card is face down again at this point, so the refusal that follows comes from the
    // removal alone.
    card->removeFromTable();
    EXPECT_FALSE(card->acceptsClick(50, 70));
}

TEST_F(CardsTest, MatchesByLetterOnlyAndNeverItself) {
    auto picture = makeCard(true, false, 1576, "baa");
    auto sound = makeCard(false, true, 1576, "baa");
    auto other = makeCard(true, true, 1578, "taa");
    // A card has its own letter, so comparing letters would call it a match. Identity must be
    // ruled out, or choosing one card twice would count as a pair.
    EXPECT_FALSE(picture->matches(*picture));
    EXPECT_TRUE(picture->matches(*sound));
    EXPECT_TRUE(sound->matches(*picture));
    EXPECT_FALSE(picture->matches(*other));
}

// ---- drawing by state ------------------------------------------------------------------

struct Look {
    int x, y;
    COLORREF colour;  // 0xFFFFFFFF: the window background
};
// A marker, not a colour: RGB() leaves the top byte zero, so it cannot clash with a real one. The
// loop below swaps it for the fixture's background().
constexpr COLORREF BG = 0xFFFFFFFF;

// One row of the table: the state to put the card in, the pixels to find in both back buffer and
// window, and the limits for dark pixels in the glyph area.
struct StateCase {
    const char* name;
    bool showsPicture, faceUp, focused, selected, removed;
    std::vector<Look> looks;
    int minDarkInGlyph, maxDarkInGlyph;  // dark pixels in glyphRect: the letter's strokes, the selection
                                         // frame's two sides (2 x 102) crossing it
};

TEST_F(CardsTest, DrawsWhatItsStateShows) {
    const COLORREF K = BLACK, F = FRAME_WHITE, P = PANEL_GREY, G = FACE_GREY, R = FOCUS_RED, W = WHITE;
    // The size of glyphRect, 86 - 14 by 121 - 19. Half of it is a generous upper limit for a
    // letter's strokes, which catches a glyph area filled with black.
    const int glyphArea = 72 * 102;
    // The selection frame is inset by 90 / 8 = 11 from cardRect, which puts its lines at x = 16
    // and 84 and y = 18 and 122. Only the two vertical lines cross glyphRect, whose rows are 19 to
    // 120, so exactly 204 dark pixels are expected when no letter is drawn.
    const StateCase cases[] = {
        {"face down", true, false, false, false, false,
         {{2, 2, BG}, {5, 7, K}, {6, 8, F}, {9, 11, K}, {50, 70, P}, {94, 132, K}, {95, 70, BG}}, 0, 0},
        {"face down focused", true, false, true, false, false,
         {{0, 0, K}, {1, 1, R}, {4, 4, K}, {50, 70, P}, {98, 138, R}, {99, 139, K}}, 0, 0},
        {"face up picture", true, true, false, false, false,
         {{2, 2, BG}, {5, 7, K}, {6, 8, G}, {15, 20, G}, {94, 132, K}}, 20, glyphArea / 2},
        {"face up sound only", false, true, false, false, false,
         {{2, 2, BG}, {5, 7, K}, {6, 8, G}, {50, 20, W}, {30, 100, W}, {50, 100, G}}, 0, 0},
        {"face up focused", true, true, true, false, false,
         {{0, 0, K}, {2, 2, G}, {99, 139, K}, {15, 20, G}}, 20, glyphArea / 2},
        {"face down selected", true, false, false, true, false,
         {{16, 70, K}, {84, 70, K}, {50, 18, K}, {50, 122, K}, {50, 70, P}, {17, 70, P}}, 204, 204},
        {"face up selected", false, true, false, true, false, {{16, 70, K}, {50, 122, K}, {17, 100, G}}, 204, 204},
        {"removed", true, true, false, false, true, {{0, 0, BG}, {5, 7, BG}, {50, 70, BG}}, 0, 0},
        {"removed focused", true, false, true, false, true, {{0, 0, BG}, {1, 1, BG}, {50, 70, BG}}, 0, 0},
        {"removed selected", true, true, false, true, true, {{16, 70, BG}, {50, 70, BG}}, 0, 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a dirty SLOT, so that the card's own erasing is seen too.
        HBRUSH dirt = CreateSolidBrush(RGB(0, 0, 128));
        FillRect(getBackBufferDC(), &SLOT, dirt);
        DeleteObject(dirt);
        // Every card here can play sound, yet none speaks, because turnFaceUp only turns the card;
        // speaking belongs to reveal and flip.
        auto card = makeCard(c.showsPicture, true);
        if (c.faceUp) card->turnFaceUp();
        if (c.focused) card->focus();
        if (c.selected) card->select();
        // Removal comes last, so the card still carries its other flags and the test can show that
        // being removed overrides focus, selection and face.
        if (c.removed) card->removeFromTable();
        card->redraw();
        for (const Look& look : c.looks) {
            const COLORREF expected = look.colour == BG ? background() : look.colour;
            EXPECT_EQ(backPixel(look.x, look.y), expected) << look.x << "," << look.y;
            // The window is checked as well, since redraw must also copy the result to the screen.
            EXPECT_EQ(windowPixel(look.x, look.y), expected) << "window " << look.x << "," << look.y;
        }
        const int dark = countDark(backPixels(card->getGlyphRect()));
        EXPECT_GE(dark, c.minDarkInGlyph);
        EXPECT_LE(dark, c.maxDarkInGlyph);
        if (c.removed) {
            // The whole slot has to be plain background, with no dirt left in the band around
            // cardRect either.
            EXPECT_EQ(countColour(backPixels(SLOT), background()), 100 * 140);
        }
        EXPECT_EQ(GetBkMode(getBackBufferDC()), OPAQUE);
    }
}

TEST_F(CardsTest, DrawFaceDownChangesTheBackBufferButNotTheWindow) {
    auto card = makeCard(true, false);
    card->turnFaceUp();
    const std::vector<COLORREF> shown = windowPixelsIn(SLOT);
    // Comparing the number of presentations catches a copy to the window even if it happened to
    // leave the same pixels.
    const size_t presentations = host.presentations.size();
    card->drawFaceDown();
    // The state changes at once; only the screen lags behind, until something copies the back
    // buffer to the window.
    EXPECT_FALSE(card->isFaceUp());
    EXPECT_EQ(backPixel(50, 70), PANEL_GREY);
    EXPECT_EQ(windowPixel(50, 70), FACE_GREY);
    EXPECT_EQ(windowPixelsIn(SLOT), shown);
    EXPECT_EQ(host.presentations.size(), presentations);
}

TEST_F(CardsTest, ChangingTheLetterFormShowsOnlyAtTheNextDraw) {
    auto card = makeCard(true, false, 1576, "baa");
    card->turnFaceUp();
    const std::vector<COLORREF> isolated = backPixels(card->getGlyphRect());
    // The setter only stores the form. Whoever changes it must call redraw, or the card goes on
    // showing the old shape.
    card->setLetterForm(LETTER_FORM_INITIAL);
    EXPECT_EQ(backPixels(card->getGlyphRect()), isolated);
    card->redraw();
    EXPECT_NE(backPixels(card->getGlyphRect()), isolated);
}

TEST_F(CardsTest, DestroyingACardLeavesTheSharedFaceBrushUsable) {
    // The first card is destroyed before the second is painted. If its destructor deleted the
    // shared brush, the second face could not come out grey.
    makeCard(true, false).reset();
    auto card = makeCard(true, false);
    card->turnFaceUp();
    EXPECT_EQ(backPixel(6, 8), FACE_GREY);
}

// ---- speaking ------------------------------------------------------------------------------

class CardsSoundTest : public CardsTest {
protected:
    // The base set-up runs first because the spy wraps the fixture's text engine. A fixed text
    // size makes the position of the name box independent of the fonts installed.
    void SetUp() override {
        CardsTest::SetUp();
        spy.inner = textEngine.get();
        spy.fixedExtent = SIZE{60, 20};  // name box: 392 -/+ (30 + 39) on a 784-wide window
        platform::setTextEngine(&spy);
    }
    // The watchers are locals of the test bodies and are gone by now, so the platform must be
    // pointed back at the fixture's own fakes before the base class tears down.
    void TearDown() override {
        platform::setClock(&fakeClock);
        platform::setSoundOutput(&sound);
        CardsTest::TearDown();
    }
    // The hatched highlight in the left border strip of cardRect, as the window shows it.
    int highlightInWindow() const { return countColour(windowPixelsIn(RECT{6, 8, 10, 132}), HATCH_YELLOW); }
    // The box starts at 392 - 69 = 323 and the text, 60 wide, at 362. Column 325 is therefore
    // inside the box but left of the letters, and shows the box colour alone.
    COLORREF nameBoxInWindow() const { return windowPixel(325, 540); }

    SpyTextEngine spy;
};

TEST_F(CardsSoundTest, RevealSpeaksOnAnotherThreadWhileTheHighlightIsHeldASecond) {
    // These starting values fail the checks below if the callback is never called.
    int highlightDuringHold = -1;
    COLORREF nameDuringHold = CLR_INVALID;
    // The callback runs when the card sleeps, which is while the highlight is held. After reveal
    // returns it would be too late, as the highlight has been taken away.
    WatchingClock clock(fakeClock, [&](DWORD) {
        highlightDuringHold = highlightInWindow();
        nameDuringHold = nameBoxInWindow();
    });
    platform::setClock(&clock);
    auto card = makeCard(true, true, 1588, "shiin");
    card->reveal();

    // The hold is a fixed second and does not follow the recording, which lasts 912 ms here.
    EXPECT_EQ(fakeClock.sleeps(), std::vector<DWORD>{1000});
    // The strip looked at covers columns 6 to 9. The card is 90 wide, so its border is 5 pixels,
    // columns 5 to 9 with the outline at 5, and the strip contains hatching only.
    EXPECT_GT(highlightDuringHold, 0);
    EXPECT_EQ(nameDuringHold, BLACK);
    EXPECT_EQ(highlightInWindow(), 0);
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_FALSE(card->isHighlighted());
    const auto texts = spy.drawnTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "shiin"), 1);
    EXPECT_EQ(backPixel(325, 540), background());  // the name leaves the back buffer...
    EXPECT_EQ(nameBoxInWindow(), BLACK);            // ...and stays on screen until the next copy

    // The sound is started on another thread and may not have been played when reveal returns, so
    // the test waits before it reads the record.
    ASSERT_TRUE(waitFor([&] { return sound.playCount() == 1; }));
    const auto played = sound.played();
    EXPECT_NE(played[0].thread, std::this_thread::get_id());
    EXPECT_EQ(played[0].sampleRate, 16000);
    EXPECT_EQ(played[0].durationMs, 912u);
}

TEST_F(CardsSoundTest, RevealBlockingHoldsTheHighlightForTheRecordingOnThisThread) {
    struct Case {
        uint32_t code;
        const char* name;
        int rate;
        uint64_t ms;
    };
    for (const Case& c : {Case{1576, "baa", 22050, 410}, Case{1588, "shiin", 16000, 912}}) {
        SCOPED_TRACE(c.name);
        int highlightWhilePlaying = -1;
        COLORREF nameWhilePlaying = CLR_INVALID;
        // Here the recording itself is the hold, so the screen is examined from inside the playing
        // call instead of from a sleep.
        WatchingSoundOutput watcher(&sound, [&] {
            highlightWhilePlaying = highlightInWindow();
            nameWhilePlaying = nameBoxInWindow();
        });
        platform::setSoundOutput(&watcher);
        // The fake output keeps its record across both cases, so plays are counted relative to
        // this number.
        const size_t before = sound.playCount();
        const uint64_t start = fakeClock.nowMilliseconds();
        auto card = makeCard(false, true, c.code, c.name);
        card->revealBlocking();
        // Fake time moves by exactly the length of the recording, and with no sleeps on record
        // that time was spent in playing.
        EXPECT_EQ(fakeClock.nowMilliseconds() - start, c.ms);
        EXPECT_TRUE(fakeClock.sleeps().empty());
        ASSERT_EQ(sound.playCount(), before + 1);
        const auto played = sound.played().back();
        EXPECT_EQ(played.thread, std::this_thread::get_id());
        EXPECT_EQ(played.sampleRate, c.rate);
        EXPECT_EQ(played.durationMs, c.ms);
        EXPECT_GT(highlightWhilePlaying, 0);
        EXPECT_EQ(nameWhilePlaying, BLACK);
        EXPECT_EQ(highlightInWindow(), 0);
        EXPECT_FALSE(card->isHighlighted());
        EXPECT_EQ(backPixel(325, 540), background());
        EXPECT_EQ(nameBoxInWindow(), BLACK);
    }
}

TEST_F(CardsSoundTest, APictureOnlyCardIsSilentAndLeavesTheBottomBandAlone) {
    // The name box would be drawn in this band. The marker colour reveals any painting there,
    // including an erase back to the background.
    const RECT band = {0, 488, 784, 542};
    HBRUSH marker = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(getBackBufferDC(), &band, marker);
    DeleteObject(marker);
    auto card = makeCard(true, false);
    const uint64_t start = fakeClock.nowMilliseconds();
    card->reveal();
    // The card is face down again, so the blocking variant also starts from a hidden card.
    card->turnFaceDown();
    card->revealBlocking();
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_EQ(fakeClock.nowMilliseconds(), start);
    EXPECT_EQ(sound.playCount(), 0u);
    const auto texts = spy.drawnTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "baa"), 0);
    EXPECT_EQ(countColour(backPixels(band), RGB(0, 128, 0)), 784 * 54);
}

TEST_F(CardsSoundTest, ARemovedCardTurnsUpInvisiblyAndSilently) {
    auto card = makeCard(true, true);
    card->removeFromTable();
    card->reveal();
    // The state still changes for a removed card; drawing, holding and speaking are what fall
    // away.
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_TRUE(fakeClock.sleeps().empty());
    EXPECT_EQ(sound.playCount(), 0u);
    EXPECT_EQ(countColour(backPixels(SLOT), background()), 100 * 140);
}

TEST_F(CardsSoundTest, FlipOfAFaceUpCardTurnsItDownWithoutSound) {
    auto card = makeCard(true, true);
    card->turnFaceUp();
    // This first flip must not add a sleep. The single 1000 checked below belongs to the second
    // flip.
    card->flip();
    EXPECT_FALSE(card->isFaceUp());
    EXPECT_EQ(backPixel(50, 70), PANEL_GREY);
    card->flip();  // face down: reveals and speaks
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_EQ(fakeClock.sleeps(), std::vector<DWORD>{1000});
    EXPECT_TRUE(waitFor([&] { return sound.playCount() == 1; }));
}

TEST_F(CardsSoundTest, AFailedSoundChangesNothingElse) {
    // With no inner output to pass the sound on to, playing fails, but each attempt is still
    // counted.
    WatchingSoundOutput failing(nullptr, nullptr);
    platform::setSoundOutput(&failing);
    int highlightDuringHold = -1;
    WatchingClock clock(fakeClock, [&](DWORD) { highlightDuringHold = highlightInWindow(); });
    platform::setClock(&clock);

    auto threaded = makeCard(true, true, 1576, "baa");
    threaded->reveal();
    EXPECT_EQ(fakeClock.sleeps(), std::vector<DWORD>{1000});
    EXPECT_GT(highlightDuringHold, 0);
    // Waiting for the threaded attempt before the next card is revealed makes the later count of 2
    // certain.
    ASSERT_TRUE(waitFor([&] { return failing.calls == 1; }));

    const uint64_t start = fakeClock.nowMilliseconds();
    // The second card stands in the slot to the right, so it does not paint over the first one,
    // whose border and face are checked at the end.
    auto blocking = makeCard(false, true, 1578, "taa", RECT{100, 0, 200, 140});
    blocking->revealBlocking();
    EXPECT_EQ(failing.calls, 2);
    // A failed recording gives no time to wait for, so the blocking reveal ends without moving the
    // clock.
    EXPECT_EQ(fakeClock.nowMilliseconds(), start);
    for (Card* card : {threaded.get(), blocking.get()}) {
        EXPECT_TRUE(card->isFaceUp());
        EXPECT_FALSE(card->isHighlighted());
        EXPECT_TRUE(card->isPresent());
    }
    EXPECT_EQ(highlightInWindow(), 0);
    EXPECT_EQ(backPixel(6, 8), FACE_GREY);
    EXPECT_EQ(sound.playCount(), 0u);
}

// ---- factories -----------------------------------------------------------------------------

class CardsFactoryTest : public CardsTest {
protected:
    // Owns the cards that a factory writes into the array. Deleting null does nothing, so a test
    // that stops at a failed assertion with a half-filled deck still cleans up.
    struct Deck {
        std::vector<RECT> rects;
        std::vector<Card*> cards;
        ~Deck() {
            for (Card* card : cards) delete card;
        }
    };
    // The slots lie side by side, 10 by 14 each. The card pointers start as null, so the tests can
    // tell which entries the factory filled.
    static std::unique_ptr<Deck> makeDeck(int count) {
        auto deck = std::make_unique<Deck>();
        for (int i = 0; i < count; ++i) deck->rects.push_back(RECT{i * 10, 0, i * 10 + 10, 14});
        deck->cards.assign(static_cast<size_t>(count), nullptr);
        return deck;
    }
    // getLetters writes into the caller's array, so the vector must already have its 28 entries.
    static std::vector<Letter> tableLetters() {
        ArabicAlphabet alphabet;
        std::vector<Letter> letters(28);
        alphabet.getLetters(letters.data());
        return letters;
    }
};

TEST_F(CardsFactoryTest, EachModeMakesPairsOfItsKinds) {
    struct Case {
        int mode;
        bool firstPicture, firstSound, secondPicture, secondSound;
    };
    // Modes 9010 to 9013 each have a combination of their own, and 9013 is the one that pairs a
    // picture with a sound. The other values tried, 0 among them, give the same cards as 9012.
    const Case cases[] = {
        {9010, false, true, false, true}, {9011, true, false, true, false}, {9012, true, true, true, true},
        {9013, true, false, false, true}, {9009, true, true, true, true},   {9014, true, true, true, true},
        {0, true, true, true, true},
    };
    const std::vector<Letter> letters = tableLetters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto deck = makeDeck(4);
        makeCardsForMode(c.mode, deck->cards.data(), window, deck->rects.data(), 4, letters.data(),
                         LETTER_FORM_FINAL);
        for (int i = 0; i < 4; ++i) {
            Card* card = deck->cards[i];
            ASSERT_NE(card, nullptr);
            // The first half of the deck holds one kind and the second half the other. With 4
            // cards, i and i + 2 share letters[i], so cards 0 and 2 make a pair and so do 1 and 3.
            const bool first = i < 2;
            EXPECT_EQ(card->showsPicture(), first ? c.firstPicture : c.secondPicture);
            EXPECT_EQ(card->playsSound(), first ? c.firstSound : c.secondSound);
            EXPECT_EQ(card->getLetter(), letters[i % 2].code);
            EXPECT_EQ(card->getName(), letters[i % 2].name);
            EXPECT_TRUE(sameRect(card->getOuterRect(), deck->rects[i]));
            EXPECT_EQ(card->getFaceBrush(), getDefaultFaceBrush());
            EXPECT_FALSE(card->ownsItsFaceBrush());
            EXPECT_FALSE(card->isFaceUp());
        }
        EXPECT_TRUE(deck->cards[0]->matches(*deck->cards[2]));
        EXPECT_TRUE(deck->cards[1]->matches(*deck->cards[3]));
        EXPECT_FALSE(deck->cards[0]->matches(*deck->cards[1]));
    }
}

TEST_F(CardsFactoryTest, FiftySixCardsUseEveryLetterAsOnePair) {
    std::vector<Letter> letters = tableLetters();
    // A changed order shows that the factory takes the letters as they are handed over and does
    // not sort them back into alphabet order.
    std::reverse(letters.begin(), letters.end());  // the board hands them over shuffled
    auto deck = makeDeck(56);
    makeCardsForMode(9012, deck->cards.data(), window, deck->rects.data(), 56, letters.data(), LETTER_FORM_MEDIAL);
    std::set<uint32_t> used;
    for (int i = 0; i < 28; ++i) {
        ASSERT_NE(deck->cards[i], nullptr);
        ASSERT_NE(deck->cards[28 + i], nullptr);
        EXPECT_EQ(deck->cards[i]->getLetter(), letters[i].code);
        EXPECT_TRUE(deck->cards[i]->matches(*deck->cards[28 + i]));
        used.insert(deck->cards[i]->getLetter());
    }
    // A set drops duplicates, so 28 entries mean that no letter was used for two pairs.
    EXPECT_EQ(used.size(), 28u);
    // The shared face brush outlives the deck.
    deck.reset();
    // All 56 cards have been deleted by now. A true result and a grey pixel show that none of them
    // took the shared brush along.
    EXPECT_TRUE(drawCardFace(getBackBufferDC(), RECT{0, 0, 40, 40}, false, getDefaultFaceBrush()));
    EXPECT_EQ(backPixel(20, 20), FACE_GREY);
}

TEST_F(CardsFactoryTest, TheAlphabetFactoryMakesOneSpeakingPictureCardPerLetterInTableOrder) {
    const std::vector<Letter> letters = tableLetters();
    auto deck = makeDeck(28);
    PictSoundAlphabetCardFactory factory;
    // There is no pairing here: card i gets letters[i], so 28 cards need 28 letters, where a deck
    // for a game needs half as many letters as cards.
    factory.makeCards(deck->cards.data(), window, deck->rects.data(), 28, letters.data(), LETTER_FORM_ISOLATED);
    for (int i = 0; i < 28; ++i) {
        ASSERT_NE(deck->cards[i], nullptr);
        EXPECT_EQ(deck->cards[i]->getLetter(), letters[i].code);
        EXPECT_TRUE(deck->cards[i]->showsPicture());
        EXPECT_TRUE(deck->cards[i]->playsSound());
        EXPECT_FALSE(deck->cards[i]->ownsItsFaceBrush());
    }
    // The first and last names tie the order to the alphabet table itself, not just to the array
    // that was passed in.
    EXPECT_STREQ(deck->cards[0]->getName(), "alif");
    EXPECT_STREQ(deck->cards[27]->getName(), "yaa");
}

}  // namespace
