// The game board: deals and lays out the cards, runs the placing, study and matching
// phases, and lets the keyboard move a focus over the cards.
#pragma once

#include "cards/card.h"
#include "letters/alphabet.h"
#include "platform/win32.h"

class BusyCursor;

class Table {
public:
    Table(HWND window, BusyCursor* cursor);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Virtual operations, in slot order.
    virtual void beginPlay();
    virtual void setTable(RECT cardRect, int gapX, int gapY);
    virtual void onMismatch();
    virtual void onMatch();
    virtual ~Table();
    virtual void onClick(int x, int y);
    virtual void pickCard(int index);
    virtual void turnUpPicked();
    virtual void checkPair();
    virtual void applyLetterForm(LetterForm form);

    // Dealing and layout.
    void startGame();
    // The next deal draws from these letters (the board owns them from now on) instead of the whole alphabet.
    void dealFrom(Alphabet* letters);
    void clearCards();
    Alphabet* getAlphabet();
    void layoutRightToLeft(RECT cardRect, RECT* rects, int gapX, int gapY, RECT clientRect);
    void centerCards(RECT* rects);
    void lowerBelowBanner(RECT& cardRect);
    void fitBetweenBanners(RECT& cardRect, RECT& clientRect);
    void allocPositionMap();
    void initOrder(int* order);
    void shufflePlaces(RECT* rects, int* order);
    void shuffleCards(Letter* letters);
    void buildPositionMap(const int* order);
    // Gives each card its place in reading order (position, row and column), by which
    // screen readers name it: once the cards and the position map are made.
    void tellCardsTheirPlaces();

    // Phases and play.
    void placeNextCard();
    void startStudy(Card** cardArray);
    void turnCardsDown(Card** cardArray);
    void onNotGameOver();
    void onGameOver();
    void endGame(bool showScore);
    void showAllCards(Card** cardArray);
    void refreshPictures();

    // Keyboard selection.
    void focusNext();
    void focusPrevious();
    void focusUp();
    void focusDown();
    void focusFirst();
    void focusLast();
    void activateFocused();

    // Read access for the window procedure, the timers and tests.
    Card** getCards() const { return cards; }
    int getNumCards() const { return numCards; }
    int getColumns() const { return columns; }
    int getFocusPos() const { return focusPos; }
    int getPlacedCount() const { return placedCount; }
    const int* getPositionMap() const { return positionMap; }
    bool getShowsResults() const { return showsResults; }
    int getNumChosen() const { return numChosen; }
    Card* cardAtPosition(int position) const;

protected:
    // Whether a click on card i would pick it; onClick and activateFocused ask this of the board kind.
    virtual bool wouldPick(int index) const;
    // A fresh, empty card array and position map for numCards cards, and the back buffer at
    // the client's size: the start of every deal.
    void makeRoomForCards();
    // The slots from cardRect, right to left between the banners, into rects in layout order.
    void laySlotsBetweenBanners(RECT cardRect, RECT* rects, int gapX, int gapY);
    // Moves the drawn keyboard focus from focusPos to position.
    void moveFocusTo(int position);
    // The match or mismatch cue when the sound cues are on, else a 500 ms pause.
    static void cueOrPause(uint16_t cue);
    // Tells the learner's progress the pair just turned, before it is judged.
    void notePairForProgress() const;

    Card** cards = nullptr;
    bool acceptingClicks = false;
    int numChosen = 0;
    int lastPicked = 0;
    int numCards = 0;
    Card* chosen[2] = {nullptr, nullptr};
    HWND window;
    LetterForm letterForm = 0;
    BusyCursor* cursor;
    bool showsResults = true;
    int matchingMode = 0;
    int focusPos = 0;
    int columns = 0;
    int placedCount = 0;
    int* positionMap = nullptr;
    Alphabet* alphabet = nullptr;
};
