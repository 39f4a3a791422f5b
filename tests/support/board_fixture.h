// The fixture for the board tests: a main window whose procedure hands the timers' messages
// to the board under test, the back buffer, the card brushes, the menus and the busy cursor.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/table.h"
#include "platform/win32.h"
#include "tests/support/board_colours.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"

class BusyCursor;

class BoardTest : public PlatformTest, protected BoardColours {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings for the next deal: number of cards (4, 8, 14, 18, 28 or 56), matching mode,
    // study time, sound cues.
    void chooseSettings(int numCards, int matchingMode, int studyTime = 9060, bool soundOn = false);
    // Makes the board (it becomes the board under test, owned by the fixture) and deals.
    template <class Board>
    Board* deal() {
        Board* made = new Board(window, cursor);
        setBoard(made);
        made->startGame();
        return made;
    }
    void setBoard(Table* made);
    void deleteBoard();
    // Resizes the client area as the window system would (WM_SIZE reaches the back buffer).
    void resizeClient(int width, int height);

    // The main loop's idle passes: ticks the timers until they stop; returns the passes made.
    int runPlacing();
    int runStudy();
    // Places every card and lets the study time run out: the matching phase begins.
    void runToMatching();

    // A left-button release at the centre of the card with this index (through the window procedure).
    void clickCard(int index);
    void clickAt(int x, int y);
    Card* cardAt(int index) const { return board->getCards()[index]; }
    // The index of the partner of card i (the other card of its letter).
    int partnerOf(int index) const;
    bool isGreyed(unsigned id) const;
    int messagesReceived(unsigned message) const;
    // Waits until the sound threads have played this many sounds in all (threads only; no timed wait).
    bool waitForSounds(size_t count);
    COLORREF windowPixel(int x, int y) const;
    // Every pixel the window shows, row by row.
    std::vector<uint32_t> windowCopy() const;
    // What the window shows for a finished game with this many pairs found in this many
    // tries, drawn the way the end of a game draws it (the score tally is left at 0 of 0).
    std::vector<uint32_t> ratingScreen(int correct, int tries);
    // Hands out every waiting message and then the WM_PAINT of an invalid window, as each
    // pass of the main loop does before the timers tick.
    void deliverMessages();
    // Whether the window's top (bottom) band shows exactly this text as drawTopBanner
    // (drawBottomBanner) draws it. The reference is drawn on the back buffer, which is put
    // back as it was; nothing is presented.
    ::testing::AssertionResult topBandShows(const std::string& text) const;
    ::testing::AssertionResult bottomBandShows(const std::string& text) const;
    // What the window shows of card i, read just inside its outline, clear of the letter:
    // its back, its face (not highlighted), or nothing where it has left the table.
    enum class Shown { Back, Face, Nothing, Other };
    Shown shownOf(int index) const;
    // Whether the window shows the square frame of a picked card of the open game on card i.
    bool showsFrame(int index) const;

    HWND window = nullptr;
    HMENU menu = nullptr;
    BusyCursor* cursor = nullptr;
    Table* board = nullptr;
    TraceCapture traceCapture;

private:
    ::testing::AssertionResult bandShows(bool top, const std::string& text) const;
};
