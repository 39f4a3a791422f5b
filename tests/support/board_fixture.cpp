// The board tests' window, its procedure and the helpers that drive a game as the main loop would.
#include "common/numbers.h"
#include "platform/testing.h"
#include "tests/support/board_fixture.h"

#include <chrono>
#include <thread>

#include "board/game.h"
#include "cards/card_artwork.h"
#include "progress/progress.h"
#include "screen/back_buffer.h"
#include "screen/banners.h"
#include "screen/score.h"
#include "settings/menu_states.h"
#include "settings/settings.h"
#include "tests/support/plain_window.h"
#include "timers/busy_cursor.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

// The window procedure is a free function and cannot reach the fixture, so setBoard() and
// deleteBoard() keep this pointer in step with the fixture's board. It does not own the board;
// while it is null, board messages are answered without effect.
Table* boardUnderTest = nullptr;
// Messages from WM_USER upwards in order of arrival, counted by messagesReceived() and emptied for
// each test in SetUp().
std::vector<UINT> privateMessages;

// What the real window procedure does for the messages a board meets.
LRESULT boardTestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the switch, so a message is counted even when there is no board to act on
    // it.
    if (message >= WM_USER) {
        privateMessages.push_back(message);
    }
    switch (message) {
        case WM_SIZE:
            onSize(window);
            return 1;
        case WM_PAINT: {
            // BeginPaint() also marks the window as painted; without it the system would keep
            // asking for WM_PAINT.
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            presentBackBuffer();
            EndPaint(window, &paint);
            return 1;
        }
        case WM_LBUTTONUP:
            if (Game::isRunning() && boardUnderTest != nullptr) {
                // The casts restore the sign: a coordinate of -1 arrives as 65535 in LOWORD and
                // must reach the board as -1, as happens for points left of or above the client
                // area.
                boardUnderTest->onClick(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
            }
            return 1;
        case MSG_TURN_CARDS_DOWN:
            // The cards come from the timer and not from the board, which is why deleteBoard() has
            // to cancel the timer before the cards go.
            if (boardUnderTest != nullptr) boardUnderTest->turnCardsDown(FlipOverTimer::getCards());
            return 1;
        case MSG_PLACE_NEXT_CARD:
            if (boardUnderTest != nullptr) boardUnderTest->placeNextCard();
            return 1;
        case MSG_GAME_OVER_SHOWN:
        case MSG_BOARD_CLOSED:
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

// Settings, score, timers and graphics are state of the whole process, so they are reset before
// anything new is built; otherwise the outcome would depend on which test ran earlier. The menu
// must be known before the settings are applied, and the window must exist before the graphics and
// the cursor.
void BoardTest::SetUp() {
    PlatformTest::SetUp();
    resetSettingsForTests();
    resetBackBufferForTests();
    resetCardBrushesForTests();
    FlipOverTimer::resetForTests();
    PlaceDownTimer::resetForTests();
    Game::end();
    resetScore();
    resetProgressForTests();
    privateMessages.clear();

    HINSTANCE instance = GetModuleHandleA(nullptr);
    menu = LoadMenuA(instance, MAKEINTRESOURCE(MAIN_MENU_ID));
    setMenuStatesMenu(menu);
    setSettingsMenu(menu);
    applySettingsToMenu();   // as start-up does: every setting valid, 8 cards

    window = createPlainWindow("BoardTestWindow", boardTestWindowProc, menu);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(initGraphics(window));
    createCardBrushes();
    cursor = new BusyCursor(window);
    cursor->setNormal();
}

// Takes things down in reverse: the board goes first, while window, brushes and cursor still
// exist. This also runs when SetUp() stopped at an assertion, so the window is checked for null.
void BoardTest::TearDown() {
    deleteBoard();
    delete cursor;
    cursor = nullptr;
    deleteCardBrushes();
    if (window != nullptr) DestroyWindow(window);
    Game::end();
    PlatformTest::TearDown();
}

// Finds the menu id by asking numCardsFor() about each one, so the count is set by the same route
// as a menu choice. A count that no item deals, such as 10, changes nothing and fails at the
// assertion, before the other settings are touched.
void BoardTest::chooseSettings(int numCards, int matchingMode, int studyTime, bool soundOn) {
    // The Number of Cards item that deals this many cards.
    for (uint16_t id = NUM_CARDS_FIRST; id <= NUM_CARDS_LAST; ++id) {
        if (numCardsFor(id) == numCards) {
            onNumCardsSelect(id);
            break;
        }
    }
    ASSERT_EQ(getNumCards(), numCards) << "no Number of Cards item deals " << numCards;
    onMatchingModeSelect(static_cast<uint16_t>(matchingMode));
    onStudyTimeSelect(static_cast<uint16_t>(studyTime));
    setSoundOn(soundOn ? 1 : 0);
}

// Takes ownership of the new board and deletes the old one first, so the board already held must
// not be passed in again.
void BoardTest::setBoard(Table* made) {
    deleteBoard();
    board = made;
    boardUnderTest = made;
}

void BoardTest::deleteBoard() {
    // As the window procedure does: no timer may keep the cards of a deleted board.
    PlaceDownTimer::stop();
    // Both timers are stopped and the procedure's pointer is cleared before the delete, so a
    // message that arrives meanwhile finds no board instead of a half-destroyed one.
    FlipOverTimer::cancel();
    boardUnderTest = nullptr;
    delete board;
    board = nullptr;
}

void BoardTest::resizeClient(int width, int height) {
    platform::setClientSize(window, width, height);
}

// Ticks the timer directly until it stops and returns the number of ticks. The limit of 10000 lets
// a timer that does not stop end in a failed check rather than a hang.
int BoardTest::runPlacing() {
    int passes = 0;
    while (PlaceDownTimer::isRunning() && passes < 10000) {
        PlaceDownTimer::tick();
        ++passes;
    }
    return passes;
}

// Works like runPlacing() for the study time; it returns 0 at once if that timer is not running.
int BoardTest::runStudy() {
    int passes = 0;
    while (FlipOverTimer::isRunning() && passes < 10000) {
        FlipOverTimer::tick();
        ++passes;
    }
    return passes;
}

// Placing has to finish first, because runStudy() does not wait for a timer that has yet to start.
void BoardTest::runToMatching() {
    runPlacing();
    runStudy();
}

// Aims at the middle of the card: edges at 10 and 50 give (10 + 50) / 2 = 30.
void BoardTest::clickCard(int index) {
    const RECT& rect = cardAt(index)->getCardRect();
    clickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// SendMessageA() returns only after the window procedure has handled the click, so its effect can
// be checked on the next line.
void BoardTest::clickAt(int x, int y) {
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Pairs lie half the board apart: with 8 cards, half is 4, so card 1 belongs to 5 and card 6 to 2.
// The index must be within the board.
int BoardTest::partnerOf(int index) const {
    const int half = board->getNumCards() / 2;
    return index < half ? index + half : index - half;
}

bool BoardTest::isGreyed(unsigned id) const {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

int BoardTest::messagesReceived(unsigned message) const {
    int count = 0;
    for (UINT received : privateMessages) {
        if (received == message) ++count;
    }
    return count;
}

// Waits until at least this many sounds have been played, and gives up after ten seconds. The
// steady clock keeps the limit right even if the system time is changed.
bool BoardTest::waitForSounds(size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound.playCount() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::yield();
    }
    return true;
}

COLORREF BoardTest::windowPixel(int x, int y) const {
    const platform::PixelSurface pixels = platform::windowPixels(window);
    // A point outside the window gives CLR_INVALID, which equals no real colour, instead of
    // reading beyond the pixels.
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return CLR_INVALID;
    // The surface holds red in the high byte and COLORREF holds it in the low one, so the parts
    // are taken out and put together again: 0xFA0000 becomes RGB(250, 0, 0).
    const uint32_t rgb = pixels.pixels[y * pixels.stride + x];
    return RGB((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

std::vector<uint32_t> BoardTest::windowCopy() const {
    const platform::PixelSurface surface = platform::windowPixels(window);
    std::vector<uint32_t> copy;
    for (int y = 0; y < surface.height; ++y) {
        // Copied row by row because a row in memory may be longer than the visible width; the
        // result holds width times height pixels without gaps.
        copy.insert(copy.end(), surface.pixels + y * surface.stride, surface.pixels + y * surface.stride + surface.width);
    }
    return copy;
}

// Builds the score by counting: 3 correct of 5 tries gives three matches, then two mismatches. The
// rating is drawn over the whole back buffer, so the board's picture is lost, and the score is
// zero again afterwards.
std::vector<uint32_t> BoardTest::ratingScreen(int correct, int tries) {
    resetScore();
    for (int i = 0; i < tries; ++i) i < correct ? countMatch() : countMismatch();
    RECT client;
    GetClientRect(window, &client);
    fillBackground(client, window);
    drawGameOverRating(getBackBufferDC(), client, true);
    presentBackBuffer();
    resetScore();
    return windowCopy();
}

void BoardTest::deliverMessages() {
    MSG msg;
    // Handling a message can post another, so the number handed on is limited. WM_QUIT ends the
    // loop at once and is not dispatched.
    for (int handed = 0; handed < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++handed) {
        if (msg.message == WM_QUIT) return;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

namespace {

// The banner with this text as the board draws it into the back buffer, read back; the back
// buffer is put back as it was.
std::vector<COLORREF> bannerAsDrawn(HWND window, bool top, const std::string& text) {
    RECT client;
    GetClientRect(window, &client);
    const RECT band = top ? topBand(client) : bottomBand(client);
    HDC back = getBackBufferDC();
    // The banner is drawn straight into the shared back buffer, so its present content is first
    // copied to a bitmap of the same size.
    HDC saved = CreateCompatibleDC(back);
    HBITMAP savedPixels = CreateCompatibleBitmap(back, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(saved, savedPixels);
    BitBlt(saved, 0, 0, client.right, client.bottom, back, 0, 0, SRCCOPY);
    if (top) {
        drawTopBanner(window, back, client, text.c_str());
    } else {
        drawBottomBanner(window, back, client, text.c_str());
    }
    // The pixels must be read before the copy goes back, row by row from the top left, the same
    // order in which bandShows() reads the window.
    std::vector<COLORREF> drawn;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) drawn.push_back(GetPixel(back, x, y));
    }
    BitBlt(back, 0, 0, client.right, client.bottom, saved, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // is selected again first.
    SelectObject(saved, previous);
    DeleteObject(savedPixels);
    DeleteDC(saved);
    return drawn;
}

}  // namespace

::testing::AssertionResult BoardTest::bandShows(bool top, const std::string& text) const {
    RECT client;
    GetClientRect(window, &client);
    const RECT band = top ? topBand(client) : bottomBand(client);
    std::vector<COLORREF> shown;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) shown.push_back(windowPixel(x, y));
    }
    // The expected picture comes from the banner code itself, so the comparison proves which text
    // is shown, not that the banner's design is right.
    const std::vector<COLORREF> expected = bannerAsDrawn(window, top, text);
    size_t differing = 0;
    for (size_t i = 0; i < shown.size() && i < expected.size(); ++i) differing += shown[i] != expected[i] ? 1 : 0;
    // The sizes are compared as well, since the loop above stops at the shorter list and could
    // count no difference between lists of unequal length.
    if (shown.size() == expected.size() && differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the " << (top ? "top" : "bottom") << " band does not show \"" << text
                                         << "\": " << differing << " of " << shown.size() << " pixels differ";
}

::testing::AssertionResult BoardTest::topBandShows(const std::string& text) const { return bandShows(true, text); }

::testing::AssertionResult BoardTest::bottomBandShows(const std::string& text) const { return bandShows(false, text); }

// Judges a card by one window pixel just inside its top left corner: the frame's white means the
// back, the face's grey the front, and the scroll bar colour an empty place.
BoardTest::Shown BoardTest::shownOf(int index) const {
    const RECT& card = cardAt(index)->getCardRect();
    const COLORREF corner = windowPixel(card.left + 1, card.top + 1);
    if (corner == FRAME_WHITE) return Shown::Back;
    if (corner == FACE_GREY) return Shown::Face;
    if (corner == GetSysColor(COLOR_SCROLLBAR)) return Shown::Nothing;
    return Shown::Other;
}

bool BoardTest::showsFrame(int index) const {
    // The frame's top left corner, an eighth of the card's width in from its outline: above
    // the letter's rectangle (a tenth of the height in), so only the frame can be black there.
    const RECT& card = cardAt(index)->getCardRect();
    // The same distance is used across and down, so a card 80 pixels wide is read at 10 pixels
    // from both edges.
    const int inset = (card.right - card.left) / 8;
    return windowPixel(card.left + inset, card.top + inset) == BLACK;
}
