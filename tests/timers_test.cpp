// The two tick timers, the busy cursor and the study-time table, counted in passes of the fake clock.
#include <gtest/gtest.h>

#include "settings/menu_states.h"
#include "tests/app_fixture.h"
#include "timers/busy_cursor.h"
#include "timers/study_time.h"

namespace {

// Sent by FlipOverTimer when its count has run out.
constexpr UINT TURN_DOWN = WM_USER + 4;
// Sent by PlaceDownTimer once for each period.
constexpr UINT PLACE_NEXT = WM_USER + 6;

// Drives the timers by hand, one tick() for each pass, and notes on which tick each of their
// messages reaches the window. The timers are static, so their state outlives a single test
// object.
class TimersTest : public RecordingWindowTest {
protected:
    void SetUp() override {
        RecordingWindowTest::SetUp();
        setMenuStatesMenu(menu);
        setSettingsMenu(menu);
        cursor = new BusyCursor(window);
        // Runs while the message is being handled. The cursor and the menu item must be read here,
        // because the flip-over timer has already put both back by the time tick() returns.
        onMessage = [this](UINT message, WPARAM) {
            if (message == TURN_DOWN || message == PLACE_NEXT) {
                sentOnTick.push_back({message, ticks});
                cursorWhileHandled = host.cursor;
                endGameGreyedWhileHandled = isGreyed(menu, 9024);
            }
        };
    }
    void TearDown() override {
        // The timer is reset before the cursor is deleted, because a test may have handed it this
        // cursor.
        FlipOverTimer::resetForTests();
        delete cursor;
        RecordingWindowTest::TearDown();
    }
    // One idle pass of the main loop's timer part.
    void tick() {
        // Counted before the timers run, so a message sent in the first pass is noted on tick 1.
        ++ticks;
        tickTimers();
    }
    // The ticks on which a message was sent.
    std::vector<int> ticksOf(UINT message) const {
        std::vector<int> found;
        for (const auto& sent : sentOnTick) {
            if (sent.first == message) found.push_back(sent.second);
        }
        return found;
    }

    Card* fakeCards[2] = {nullptr, nullptr};
    Card** cards = fakeCards;   // the timers only pass the array on or test it for null
    BusyCursor* cursor = nullptr;
    int ticks = 0;
    std::vector<std::pair<UINT, int>> sentOnTick;
    platform::CursorShape cursorWhileHandled = platform::CursorShape::Arrow;
    bool endGameGreyedWhileHandled = false;
};

// A count of n fires on tick n + 1: 0 on the first tick, 1 on the second, 100 on the 101st.
TEST_F(TimersTest, FlipOverFiresOnTheTickAfterItsCount) {
    for (int armed : {0, 1, 100}) {
        SCOPED_TRACE(armed);
        ticks = 0;
        sentOnTick.clear();
        // The expiry brings this menu item back, so it must be greyed anew in each round for the
        // change to be seen.
        greyEndGame();
        FlipOverTimer::setTimer(armed, cards, window, cursor);
        EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
        // Runs four ticks past the expected one, so a second message would show up in the list.
        for (int i = 0; i < armed + 5; ++i) tick();
        EXPECT_EQ(ticksOf(TURN_DOWN), std::vector<int>{armed + 1});
        EXPECT_FALSE(FlipOverTimer::isRunning());
        EXPECT_EQ(FlipOverTimer::getCards(), cards);   // kept for the handler of the expiry
        // The handler ran under the wait cursor and before the in-game menus came back.
        EXPECT_EQ(cursorWhileHandled, platform::CursorShape::Wait);
        EXPECT_TRUE(endGameGreyedWhileHandled);
        EXPECT_FALSE(isGreyed(menu, 9024));
        EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    }
    EXPECT_NE(traceCapture.text().find("timeLeft: 100\n"), std::string::npos);
}

TEST_F(TimersTest, FlipOverCancelSendsNothingAndRestoresTheArrow) {
    FlipOverTimer::setTimer(3, cards, window, cursor);
    tick();
    traceCapture.clear();
    // The count of 3 has had one tick, so without the cancel the message would come on tick 4,
    // well within the ten ticks below.
    FlipOverTimer::cancel();
    EXPECT_EQ(traceCapture.text(), "FlipOver timer is cancelled\n");
    EXPECT_FALSE(FlipOverTimer::isRunning());
    // Unlike an expiry, which keeps the array for its handler, a cancel lets go of it.
    EXPECT_EQ(FlipOverTimer::getCards(), nullptr);
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_TRUE(sentOnTick.empty());

    // Cancelling a stopped timer writes its line and shows the arrow all the same.
    host.cursorChanges.clear();
    traceCapture.clear();
    FlipOverTimer::cancel();
    EXPECT_EQ(traceCapture.text(), "FlipOver timer is cancelled\n");
    EXPECT_EQ(host.cursorChanges, std::vector<platform::CursorShape>{platform::CursorShape::Arrow});
}

TEST_F(TimersTest, FlipOverWithoutCardsOrCursor) {
    // Without cards the count still runs out and the timer stops, but nothing is sent.
    FlipOverTimer::setTimer(0, nullptr, window, cursor);
    tick();
    EXPECT_TRUE(sentOnTick.empty());
    EXPECT_FALSE(FlipOverTimer::isRunning());

    host.cursorChanges.clear();
    traceCapture.clear();
    ticks = 0;
    FlipOverTimer::setTimer(0, cards, window, nullptr);
    // The whole text is compared. The first trace has no line break at its end, so the next one
    // follows on directly.
    EXPECT_EQ(traceCapture.text(), "the cursor is NULL inside FlipOverTimertimeLeft: 0\nNull cursor in setTimer!");
    tick();
    // A missing cursor costs only the change of shape; the message is still sent and the timer
    // still stops.
    EXPECT_EQ(ticksOf(TURN_DOWN), std::vector<int>{1});
    EXPECT_FALSE(FlipOverTimer::isRunning());
    EXPECT_TRUE(host.cursorChanges.empty());
}

// The first message comes on tick period + 1 and the others follow period ticks apart, or on each
// tick when the period is 0. Period 3 with two periods thus sends on ticks 4 and 7.
TEST_F(TimersTest, PlaceDownSendsOncePerPeriod) {
    const struct {
        int period, periods;
        std::vector<int> sentOn;
    } cases[] = {
        {1, 4, {2, 3, 4, 5}},
        {0, 3, {1, 2, 3}},
        {3, 2, {4, 7}},
        {1, 1, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period << " x " << c.periods);
        ticks = 0;
        sentOnTick.clear();
        PlaceDownTimer::start(c.period, c.periods, cards, window);
        int stoppedAfter = 0;
        // The limit of 100 ticks ends the loop even if the timer never stops.
        while (PlaceDownTimer::isRunning() && ticks < 100) {
            tick();
            stoppedAfter = ticks;
        }
        EXPECT_EQ(ticksOf(PLACE_NEXT), c.sentOn);
        // The timer stops in the same tick that sends its last message, not one later.
        EXPECT_EQ(stoppedAfter, c.sentOn.back());
    }
}

TEST_F(TimersTest, PlaceDownWithoutCardsCountsSilently) {
    PlaceDownTimer::start(1, 4, nullptr, window);
    // With cards, this timer would send on ticks 2 to 5; without them it runs out after the same
    // five ticks.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_TRUE(sentOnTick.empty());
    EXPECT_FALSE(PlaceDownTimer::isRunning());
}

TEST_F(TimersTest, PlaceDownStopSendsNothingMore) {
    PlaceDownTimer::start(1, 4, cards, window);
    tick();
    tick();
    PlaceDownTimer::stop();
    EXPECT_FALSE(PlaceDownTimer::isRunning());
    EXPECT_EQ(PlaceDownTimer::getCards(), nullptr);
    for (int i = 0; i < 5; ++i) tick();
    // Only the message from before the stop is there; those due on ticks 3, 4 and 5 never come.
    EXPECT_EQ(ticksOf(PLACE_NEXT), std::vector<int>{2});
}

// A count of 1 and a period of 1 both fall due on tick 2, so the order within one pass becomes
// visible.
TEST_F(TimersTest, BothInOnePassFlipOverFirst) {
    FlipOverTimer::setTimer(1, cards, window, cursor);
    PlaceDownTimer::start(1, 1, cards, window);
    tick();
    EXPECT_TRUE(sentOnTick.empty());
    tick();
    ASSERT_EQ(sentOnTick.size(), 2u);
    EXPECT_EQ(sentOnTick[0], std::make_pair(TURN_DOWN, 2));
    EXPECT_EQ(sentOnTick[1], std::make_pair(PLACE_NEXT, 2));
}

// A pass ends only when the queue is found empty; a queue kept full holds the timers still.
TEST_F(TimersTest, NoTickWhileTheQueueKeepsBeingRefilled) {
    constexpr UINT REFILL = WM_USER + 100;
    // The first case handles 201 REFILL messages in a row and then quits from the handler. The
    // second handles one and quits after the third pass.
    const struct {
        int reposts;     // how often each REFILL posts the next one before the loop is asked to end
        int quitAfterPass;
    } cases[] = {{200, 0}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reposts);
        // Armed with 0, the timer would fire in the very first pass, so its silence shows that no
        // pass was completed.
        FlipOverTimer::setTimer(0, cards, window, cursor);
        sentOnTick.clear();
        // The loop sleeps once in each pass, so the growth of this list counts the passes. The
        // clock keeps the sleeps of earlier rounds, hence the starting size.
        const size_t sleepsBefore = fakeClock.sleeps().size();
        int left = c.reposts;
        // Takes the place of the fixture's handler. The loop ticks the timers itself here, so
        // there is no tick number to note and 0 is stored.
        onMessage = [&](UINT message, WPARAM) {
            if (message == TURN_DOWN) sentOnTick.push_back({message, 0});
            if (message != REFILL) return;
            if (left-- > 0) {
                PostMessageA(window, REFILL, 0, 0);
            } else if (c.quitAfterPass == 0) {
                PostQuitMessage(0);
            }
        };
        // Lets the hook below post the quit just once, even if it is called again while the count
        // still stands at three.
        bool quitPosted = false;
        host.onProcessEvents = [&] {
            if (!quitPosted && c.quitAfterPass > 0 &&
                fakeClock.sleeps().size() - sleepsBefore == static_cast<size_t>(c.quitAfterPass)) {
                quitPosted = true;
                PostQuitMessage(0);
            }
        };
        UpdateWindow(window);   // painted: WM_QUIT is then the last message of its drain
        PostMessageA(window, REFILL, 0, 0);
        EXPECT_EQ(runMessageLoop(window, GetModuleHandleA(nullptr)), 0);
        const size_t passes = fakeClock.sleeps().size() - sleepsBefore;
        if (c.reposts > 0) {
            EXPECT_EQ(passes, 0u);
            EXPECT_TRUE(FlipOverTimer::isRunning());
            EXPECT_TRUE(sentOnTick.empty());
        } else {
            EXPECT_EQ(passes, 3u);
            EXPECT_EQ(sentOnTick.size(), 1u);
            // Each pass sleeps 20 ms, which makes 50 passes a second.
            for (DWORD slept : fakeClock.sleeps()) EXPECT_EQ(slept, 20u);
        }
        host.onProcessEvents = nullptr;
        // After the first case the timer is still armed, and it must not run on into the next
        // round.
        FlipOverTimer::cancel();
    }
}

// Ticks are seconds times 50, so 9064 with its 15 seconds gives 750. A command outside 9060 to
// 9066 gives 500, the same as 9063; 9059 and 9067 try both edges.
TEST_F(TimersTest, StudyTimeInTicks) {
    const struct {
        int command, ticks;
    } cases[] = {{9060, 100}, {9061, 200}, {9062, 300}, {9063, 500}, {9064, 750},
                 {9065, 1500}, {9066, 3000}, {0, 500}, {9059, 500}, {9067, 500}};
    for (const auto& c : cases) EXPECT_EQ(StudyTime::toTicks(c.command), c.ticks) << c.command;
}

TEST_F(TimersTest, BusyCursorSwitchesShapes) {
    // The host starts out with the arrow, so the wait cursor has to come first for the later check
    // of the arrow to prove a change.
    cursor->setBusy();
    EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
    cursor->setNormal();
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
}

}  // namespace
