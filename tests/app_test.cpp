// The application shell: WinMain's flow, the menu bar, the window procedure's commands and the boards it owns.
#include <fstream>
#include <sstream>
#include <typeinfo>

#include <QGuiApplication>
#include <QSessionManager>

#include <gtest/gtest.h>

#include "app/current_table.h"
#include "app/main_window.h"
#include "app/win_main.h"
#include "app/window_cursor.h"
#include "board/alphabet_explorer.h"
#include "board/open_table.h"
#include "common/numbers.h"
#include "platform/testing.h"
#include "platform/user/menu_model.h"
#include "start/session_end.h"
#include "tests/app_fixture.h"

namespace {


// A board that records what the window procedure hands it, without dealing.
class RecordingTable : public Table {
public:
    using Table::Table;
    void onClick(int x, int y) override { clicks.push_back({x, y}); }
    void applyLetterForm(LetterForm form) override { forms.push_back(form); }
    std::vector<std::pair<int, int>> clicks;
    std::vector<LetterForm> forms;
};

// ---- WinMain from start to exit ----

struct CloseWay {
    // Becomes the suffix of the test's name, which GoogleTest limits to letters, digits and
    // underscores.
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WinMainTest : public GameStateTest, public testing::WithParamInterface<CloseWay> {};

TEST_P(WinMainTest, RunsTheWindowUntilItIsClosedAndExitsWithZero) {
    const CloseWay way = GetParam();
    HWND seen = nullptr;
    std::vector<std::string> menuBar;
    // WinMain returns only after the window has gone, so the test acts from inside its event
    // processing. The first call that finds a created window notes its handle and posts the
    // closing message; later calls leave at once because seen is set, so the message is posted a
    // single time.
    host.onProcessEvents = [&] {
        if (seen != nullptr || host.createdWindows.empty()) return;
        seen = host.createdWindows[0].window;
        HMENU bar = GetMenu(seen);
        // The texts are copied while the window lives, because its menu bar is destroyed with it
        // and the comparison comes after WinMain has returned.
        for (int i = 0; i < platform::menuItemCount(bar); ++i) menuBar.push_back(platform::menuItemAt(bar, i).text);
        PostMessageA(seen, way.message, way.wParam, way.lParam);
    };
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL), 0);

    ASSERT_EQ(host.createdWindows.size(), 1u);
    EXPECT_EQ(host.createdWindows[0].title, "Zarnelo");
    EXPECT_EQ(host.createdWindows[0].clientWidth, 784);
    EXPECT_EQ(host.createdWindows[0].clientHeight, 542);
    EXPECT_EQ(menuBar, (std::vector<std::string>{"&Game", "&Letter Forms", "&Number of Cards", "&Matching Mode",
                                                 "&Study Time", "F&ont", "&About"}));
    ASSERT_FALSE(host.shownWindows.empty());
    // The show command handed to WinMain must arrive at the first showing of the window unchanged.
    EXPECT_EQ(host.shownWindows[0], std::make_pair(seen, static_cast<int>(SW_SHOWNORMAL)));
    EXPECT_EQ(host.destroyedWindows, std::vector<HWND>{seen});
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(getBusyCursor(), nullptr);
    EXPECT_FALSE(isSettingsKeyOpen());   // saved and closed by the destruction
}

// By Windows' rules Alt+F4 becomes SC_CLOSE and SC_CLOSE becomes WM_CLOSE, so these cases enter
// that chain at different points, while 9001 comes in as the Exit item's command. The assertions
// are shared, so whichever way is taken must end with the same clean-up.
INSTANTIATE_TEST_SUITE_P(Ways, WinMainTest,
                         testing::Values(CloseWay{"GameExit", WM_COMMAND, 9001, 0}, CloseWay{"CloseBox", WM_CLOSE, 0, 0},
                                         CloseWay{"AltF4", WM_SYSKEYDOWN, VK_F4, KEY_ALT_DOWN},
                                         CloseWay{"SystemMenuClose", WM_SYSCOMMAND, SC_CLOSE, 0}),
                         [](const testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

// A failed start returns the same status as an ordinary exit, so the test tells the two apart by
// what did not happen: no window was shown and nothing slept.
TEST_F(GameStateTest, WinMainReturnsZeroWhenTheWindowCannotBeMade) {
    host.failCreateWindow = true;
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(host.shownWindows.empty());
    EXPECT_TRUE(fakeClock.sleeps().empty());   // the loop never ran
}

LRESULT otherProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A class name can be registered once per module, so taking "Zarnelo" first makes WinMain's own
// registration fail. This needs the plain GameStateTest fixture, since MainWindowTest would
// already have registered the name in its SetUp.
TEST_F(GameStateTest, WinMainReturnsZeroWhenTheClassCannotBeRegistered) {
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = otherProcedure;
    taken.lpszClassName = "Zarnelo";
    ASSERT_NE(RegisterClassExA(&taken), 0);
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWNORMAL), 0);
    EXPECT_TRUE(host.createdWindows.empty());
}

// ---- The window as WinMain makes it ----

class AppTest : public MainWindowTest {
protected:
    bool greyed(UINT id) const { return isGreyed(menu, id); }
    // A board of the test's own kind, as if the window procedure had made it.
    RecordingTable* recordingBoard() {
        auto* board = new RecordingTable(window, getBusyCursor());
        // From here the board is the program's current table and the test does not delete it. The
        // returned pointer is good only until a command replaces or ends the board, or the window
        // is destroyed.
        setCurrentTable(board);
        return board;
    }
    // Whether the settings file holds the line (its "\n" included).
    bool settingsFileHolds(const std::string& line) const {
        // The file is opened afresh on each call, so the answer reflects what has been saved so
        // far. A file that does not exist yet reads as empty text and gives false.
        std::ifstream in(settingsFolder->path() + "/Software/Zarnelo.reg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str().find(line) != std::string::npos;
    }
    // Settings for a short game with no sounds: 4 picture cards, 2 seconds of study.
    void chooseShortGame() {
        command(9015);
        command(9011);
        command(9060);
    }
};

TEST_F(AppTest, TheWindowClassAsRegistered) {
    // The structure starts with indeterminate contents, so the zeros and nulls expected below must
    // have been written by initWindowClass itself.
    WNDCLASSEXA windowClass;
    initWindowClass(windowClass, instance);
    EXPECT_EQ(windowClass.cbSize, sizeof(WNDCLASSEXA));
    EXPECT_EQ(windowClass.style, 0u);
    EXPECT_EQ(windowClass.lpfnWndProc, &WndProc);
    EXPECT_EQ(windowClass.cbClsExtra, 0);
    EXPECT_EQ(windowClass.cbWndExtra, 0);
    EXPECT_EQ(windowClass.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(windowClass.hbrBackground), 1u);
    EXPECT_EQ(windowClass.lpszMenuName, nullptr);
    EXPECT_STREQ(windowClass.lpszClassName, "Zarnelo");
    EXPECT_EQ(windowClass.hIconSm, nullptr);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), 1u);
}

TEST_F(AppTest, EveryItemOfTheMenuBar) {
    // popup and position count from 0, along the bar and down the menu. The font menu, popup 5,
    // has no rows here.
    const struct {
        int popup, position;
        const char* text;   // null: a separator
        UINT id;
        bool greyed;
    } items[] = {
        {0, 0, "&New \tF2", 9004, false},
        {0, 1, "&Explore Alphabet", 9003, false},
        {0, 2, "En&d Game\tEsc", 9024, true},
        {0, 3, nullptr, 0, false},
        {0, 4, "&My Letters...", 9026, false},
        {0, 5, "E&xit", 9001, false},
        {1, 0, "&Initial", 9030, false},
        {1, 1, "&Medial", 9031, false},
        {1, 2, "&Final", 9032, false},
        {1, 3, "Is&olated", 9033, false},
        {2, 0, "&4 Cards", 9015, false},
        {2, 1, "&Very Few Cards", 9016, false},
        {2, 2, "Fe&w Cards", 9017, false},
        {2, 3, "A Few More &Cards", 9018, false},
        {2, 4, "Man&y Cards", 9019, false},
        {2, 5, "Ve&ry Many Cards", 9020, false},
        {3, 0, "&Sound to Sound", 9010, false},
        {3, 1, "&Picture to Picture", 9011, false},
        {3, 2, "Picture &to Sound", 9013, false},
        {3, 3, "Picture &and Sound", 9012, false},
        {4, 0, "2 Seconds", 9060, false},
        {4, 1, "4 Seconds", 9061, false},
        {4, 2, "6 Seconds", 9062, false},
        {4, 3, "10 Seconds", 9063, false},
        {4, 4, "15 Seconds", 9064, false},
        {4, 5, "30 Seconds", 9065, false},
        {6, 0, "A&bout Zarnelo...", 9006, false},
        {6, 1, "Contact the Software Developer...", 9025, false},
    };
    // The counts catch an extra item at the end of a menu, which the row-by-row check would not
    // notice. Separators count too: the game menu's 6 are five commands and one separator. The -1
    // leaves out the font menu.
    const int counts[] = {6, 4, 6, 4, 6, -1, 2};
    for (int popup = 0; popup < 7; ++popup) {
        if (counts[popup] >= 0) {
            EXPECT_EQ(platform::menuItemCount(platform::menuItemAt(menu, popup).popup), counts[popup]);
        }
    }
    for (const auto& item : items) {
        // Items are looked up by position, not by id, so an item inserted or moved makes the rows
        // after it fail as well.
        const platform::MenuItemView view = platform::menuItemAt(platform::menuItemAt(menu, item.popup).popup, item.position);
        SCOPED_TRACE(item.text ? item.text : "separator");
        EXPECT_EQ(view.separator, item.text == nullptr);
        EXPECT_EQ(view.text, item.text != nullptr ? item.text : "");
        EXPECT_EQ(view.id, item.id);
        EXPECT_EQ(view.grayed, item.greyed);
    }
    // The start-up marks: one per group.
    EXPECT_EQ(checkedIn(menu, 9015, 9020), std::vector<UINT>{9016});
    // The range goes by id, not by place in the menu: 9013 stands above 9012 there, yet both lie
    // within 9010 to 9013.
    EXPECT_EQ(checkedIn(menu, 9010, 9013), std::vector<UINT>{9012});
    EXPECT_EQ(checkedIn(menu, 9030, 9033), std::vector<UINT>{9033});
    EXPECT_EQ(checkedIn(menu, 9060, 9065), std::vector<UINT>{9063});
}

TEST_F(AppTest, StartUpShowsTheArrowAndNoBoard) {
    EXPECT_EQ(getCurrentTable(), nullptr);
    ASSERT_NE(getBusyCursor(), nullptr);
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    EXPECT_TRUE(isSettingsKeyOpen());
    EXPECT_TRUE(host.messageBoxes.empty());
    // Start-up may have presented pictures already, so the test only asks that WM_PAINT adds to
    // the number.
    const size_t before = host.presentations.size();
    SendMessageA(window, WM_PAINT, 0, 0);
    EXPECT_GT(host.presentations.size(), before);
}

TEST_F(AppTest, CommandsThatNoMenuItemCarries) {
    // The steps build on one another. The three commands with 9021 take the sound switch to 1, 0
    // and 1, while the memory mode keeps its last value. Only the low word of wParam is the
    // command: 0x10000 + 9021 has 1 in the high word, as an accelerator sends it, and must still
    // act as 9021.
    const struct {
        WPARAM wParam;
        DWORD sound;
        int memoryMode;
    } steps[] = {
        {9021, 1, 9040}, {9021 | (1u << 16), 0, 9040}, {9041, 0, 9041}, {9040, 0, 9040}, {9041, 0, 9041},
        {0x10000 + 9021, 1, 9041},
    };
    for (const auto& step : steps) {
        SendMessageA(window, WM_COMMAND, step.wParam, 0);
        EXPECT_EQ(isSoundOn(), step.sound) << step.wParam;
        EXPECT_EQ(getMemoryMode(), step.memoryMode) << step.wParam;
    }
}

TEST_F(AppTest, NewMakesTheBoardOfTheMemoryModeAndExploreTheExplorer) {
    const struct {
        UINT memoryMode;
        UINT command;
        // A reference, because type_info cannot be copied; the objects that typeid names last
        // until the program ends.
        const std::type_info& kind;
    } cases[] = {
        {9040, 9004, typeid(Table)},
        {9041, 9004, typeid(OpenTable)},
        {9040, 9003, typeid(AlphabetExplorer)},
        {9041, 9003, typeid(AlphabetExplorer)},
    };
    for (const auto& c : cases) {
        command(c.memoryMode);
        command(c.command);
        ASSERT_NE(getCurrentTable(), nullptr);
        // typeid on the dereferenced pointer gives the board's exact class, so a class derived
        // from Table does not pass for Table itself.
        EXPECT_EQ(typeid(*getCurrentTable()), c.kind) << c.memoryMode << " " << c.command;
        // No pass of the main loop has run since the command, so New and Explore must be greyed by
        // the command itself and not by a later timer tick.
        EXPECT_TRUE(greyed(9004));
        EXPECT_TRUE(greyed(9003));
        command(9024);
        EXPECT_EQ(getCurrentTable(), nullptr);
    }
}

TEST_F(AppTest, NewDeletesTheOldBoardBeforeMakingTheNext) {
    command(9004);
    // Drops what the first New wrote, so that the lines found below can come only from the second.
    traceCapture.clear();
    command(9004);
    const std::string& trace = traceCapture.text();
    const char* lines[] = {"New custom game selected\n", "deleting table....\n", "deleted table.\n", "created new table.\n",
                           "starting new game.\n"};
    // Each search starts just after the beginning of the previous hit, so the lines must appear in
    // the listed order, though others may stand between them.
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = trace.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + 1;
    }
}

TEST_F(AppTest, EndGameLeavesNoBoardAndTheGameOverMenus) {
    command(9024);   // with no board: nothing
    EXPECT_EQ(getCurrentTable(), nullptr);
    chooseShortGame();
    command(9004);
    // Two waits are needed. The flip-over timer is not yet running while the cards are being
    // placed, so waiting only for it to stop would succeed at once, before the study time had
    // begun.
    passUntil([] { return FlipOverTimer::isRunning(); });
    passUntil([] { return !FlipOverTimer::isRunning(); });
    EXPECT_FALSE(greyed(9024));
    command(9024);
    EXPECT_EQ(getCurrentTable(), nullptr);
    EXPECT_FALSE(Game::isRunning());
    EXPECT_TRUE(greyed(9024));
    EXPECT_FALSE(greyed(9004));
    EXPECT_FALSE(greyed(9003));
}

TEST_F(AppTest, KeysAndClicksWithNoBoardDoNothing) {
    const WPARAM keys[] = {VK_RETURN, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, 'A', VK_SPACE};
    traceCapture.clear();
    // Taken before the keys are sent: neither a new picture nor a trace line may come from input
    // that finds no board.
    const size_t presented = host.presentations.size();
    for (WPARAM key : keys) {
        EXPECT_EQ(SendMessageA(window, WM_KEYDOWN, key, 0), 1) << key;
        EXPECT_EQ(SendMessageA(window, WM_CHAR, key, 0), 1) << key;
    }
    EXPECT_EQ(SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 100)), 1);
    EXPECT_EQ(getCurrentTable(), nullptr);
    EXPECT_EQ(host.presentations.size(), presented);
    EXPECT_EQ(traceCapture.text(), "");

    Game::begin(4);   // a running game without a board: a state the program does not reach by itself
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    // The whole trace is compared, and it was empty a moment ago, so this line is all that the
    // click wrote. Without a running game the same kind of click wrote nothing: the missing board
    // is noticed only once a game runs.
    EXPECT_EQ(traceCapture.text(), "table is NULL\n");
    Game::end();
}

TEST_F(AppTest, ClicksReachTheBoardAsSignedHalvesOnlyWhileTheGameRuns) {
    RecordingTable* board = recordingBoard();
    // Each coordinate is a signed 16-bit half, x the low one and y the high one: 0xFFFF is read as
    // -1, 0x8000 as -32768 and 0xFFF6 as -10. In the last case the low 32 bits are 0x00050006,
    // giving x 6 and y 5, and the 0x7FFF above them has no effect.
    const struct {
        LPARAM lParam;
        int x, y;
    } cases[] = {
        {MAKELPARAM(10, 20), 10, 20},
        {MAKELPARAM(0xFFFF, 0x8000), -1, -32768},
        {MAKELPARAM(0x7FFF, 0xFFF6), 32767, -10},
        {static_cast<LPARAM>(0x7FFF000000050006LL), 6, 5},   // only the low 32 bits count
    };
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));   // no game running
    EXPECT_TRUE(board->clicks.empty());
    Game::begin(4);
    for (const auto& c : cases) {
        // Emptied for each case, so that the comparison also fails if one release reaches the
        // board twice.
        board->clicks.clear();
        SendMessageA(window, WM_LBUTTONUP, 0, c.lParam);
        EXPECT_EQ(board->clicks, (std::vector<std::pair<int, int>>{{c.x, c.y}}));
    }
    board->clicks.clear();
    // The game still runs here, so it is the kind of message that keeps these two from the board:
    // a press of the left button and a release of the right one do not count as clicks.
    SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    SendMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(board->clicks.empty());
    Game::end();
}

TEST_F(AppTest, ALetterFormActsAtOnceOnTheBoard) {
    command(9031);   // no board yet
    // The setting changes even when there is no board to redraw.
    EXPECT_EQ(getLetterForm(), 9031);
    RecordingTable* board = recordingBoard();
    command(9032);
    EXPECT_EQ(getLetterForm(), 9032);
    EXPECT_EQ(checkedIn(menu, 9030, 9033), std::vector<UINT>{9032});
    // The list holds one entry because 9031 was chosen before this board existed; a new board is
    // not told of earlier choices through this call.
    EXPECT_EQ(board->forms, std::vector<LetterForm>{9032});
}

TEST_F(AppTest, TheWaitCursorStaysWhileTheStudyTimeRuns) {
    chooseShortGame();
    command(9004);
    ASSERT_GE(passUntil([] { return FlipOverTimer::isRunning(); }), 0);
    EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
    // By Windows' rules a nonzero answer to WM_SETCURSOR ends its handling, so the default
    // procedure does not put the class's arrow back over the wait cursor.
    EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 1), 1);
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
    passUntil([] { return !FlipOverTimer::isRunning(); });
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
}

// The window procedure deletes a board only after stopping the timers that hold its cards, so a
// command from another program in the middle of a game leaves no timer on freed cards.
TEST_F(AppTest, ABoardDeletedMidGameLeavesNoTimerOnItsCards) {
    // The phases are recognised by the timers' state. Placing also asks for at least one card
    // already down, so the command arrives in the middle of the deal; matching means that the
    // flip-over timer has stopped but still points at the cards. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    const struct {
        const char* phase;
        bool (*reached)();
        unsigned command;
    } cases[] = {
        {"placing", [] { return PlaceDownTimer::isRunning() && getCurrentTable()->getPlacedCount() > 0; }, 9004},
        {"placing", [] { return PlaceDownTimer::isRunning() && getCurrentTable()->getPlacedCount() > 0; }, 9003},
        {"placing", [] { return PlaceDownTimer::isRunning() && getCurrentTable()->getPlacedCount() > 0; }, 9024},
        {"study", [] { return FlipOverTimer::isRunning(); }, 9004},
        {"study", [] { return FlipOverTimer::isRunning(); }, 9003},
        {"study", [] { return FlipOverTimer::isRunning(); }, 9024},
        {"matching", [] { return !FlipOverTimer::isRunning() && FlipOverTimer::getCards() != nullptr; }, 9004},
    };
    chooseShortGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << ", command " << c.command);
        // Ends whatever board the previous case left, so each case starts its own deal from an
        // empty window.
        command(9024);
        command(9004);
        ASSERT_GE(passUntil(c.reached), 0);
        command(c.command);   // as another program would send it, whatever the menu greys
        // After End Game there is no board and this is null; after New or Explore it is the new
        // board's array. A timer may hold nothing or exactly this array, since any other pointer
        // would lead to the deleted board's cards.
        Card** now = getCurrentTable() != nullptr ? getCurrentTable()->getCards() : nullptr;
        EXPECT_TRUE(FlipOverTimer::getCards() == nullptr || FlipOverTimer::getCards() == now);
        EXPECT_TRUE(PlaceDownTimer::getCards() == nullptr || PlaceDownTimer::getCards() == now);
        // Turning the cards down now, or any time later, touches only live cards.
        SendMessageA(window, MSG_TURN_CARDS_DOWN, 0, 0);
        // At 20 ms a pass, 300 passes make 6 seconds, well past the 2 seconds of study, so a timer
        // left on old cards would have come due by then.
        for (int i = 0; i < 300; ++i) pass();
    }
}

TEST_F(AppTest, DestroyingTheWindowDeletesTheBoardAndSavesTheSettings) {
    chooseShortGame();
    command(9004);
    passUntil([] { return FlipOverTimer::isRunning(); });
    // TearDown asks IsWindow first, so destroying the window here does not lead to a second
    // destruction there.
    DestroyWindow(window);
    EXPECT_EQ(getCurrentTable(), nullptr);
    EXPECT_FALSE(FlipOverTimer::isRunning());
    EXPECT_EQ(getBusyCursor(), nullptr);
    EXPECT_FALSE(isSettingsKeyOpen());
    MSG msg{};
    bool quit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) quit = quit || msg.message == WM_QUIT;
    EXPECT_TRUE(quit);
    // msg still holds the last message taken from the queue. By Windows' rules WM_QUIT is handed
    // out after the posted messages, so this is its exit code.
    EXPECT_EQ(msg.wParam, 0u);
}

// The session ends (or the display goes) with the window open: WM_ENDSESSION keeps the
// settings at once, since no WM_DESTROY may follow; the key stays open for the destruction.
TEST_F(AppTest, TheEndOfTheSessionSavesTheSettingsAtOnce) {
    command(9011);
    SendMessageA(window, WM_ENDSESSION, FALSE, 0);   // the end was called off: nothing to do
    // This also shows that choosing a mode does not write the file by itself, so the line found
    // after the next message was put there by WM_ENDSESSION.
    EXPECT_FALSE(settingsFileHolds("matching_mode dword 9011\n"));
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(settingsFileHolds("matching_mode dword 9011\n"));
    EXPECT_TRUE(isSettingsKeyOpen());

    // The Qt layer's way, when the process ends under the window: save, and the window-life
    // observer (the command channel) hears that the window goes.
    static HWND going = nullptr;
    // going is static, so the lambda can write to it without a capture.
    platform::setWindowLifeObserver({nullptr, [](HWND w) { going = w; }});
    command(9013);
    start::endSessionOfMainWindow();
    // Taken off before TearDown destroys the window, so the observer hears nothing of that, nor of
    // the windows of later tests in this process.
    platform::setWindowLifeObserver({});
    EXPECT_TRUE(settingsFileHolds("matching_mode dword 9013\n"));
    EXPECT_EQ(going, window);
}

// The desktop's session manager asks the program to save before the session ends (Qt's
// commitDataRequest, with the application's session manager): the settings are saved then.
TEST_F(AppTest, TheSessionManagersSaveRequestSavesTheSettings) {
    static bool watching = false;   // once a process, as the program's entry does
    if (!watching) start::watchSessionEnd();
    watching = true;
    // The signal passes a QSessionManager by reference, so the test borrows the one among the
    // application's children; it must not delete it.
    auto* manager = qGuiApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);
    command(9010);
    EXPECT_FALSE(settingsFileHolds("matching_mode dword 9010\n"));
    // No events are processed between this and the next line, so the save must be finished by the
    // time emit returns.
    emit qGuiApp->commitDataRequest(*manager);
    EXPECT_TRUE(settingsFileHolds("matching_mode dword 9010\n"));
}

// Another program's commands were answered as taken, and the display goes before the window
// got to them: those that choose a setting are in the file all the same (the sound cue
// switch toggled once), the others are dropped, and nothing is left in the queue.
TEST_F(AppTest, CommandsTakenButNotYetHandledKeepTheirSettingsWhenTheProcessEnds) {
    const std::string file = settingsFolder->path() + "/Software/Zarnelo.reg";
    // This mode and the form below differ from the ones posted later, so finding 9013 and 9032 in
    // the file proves that the waiting commands were applied.
    command(9011);
    command(9033);
    const bool soundWasOn = isSoundOn();
    // Posted and not sent: no loop runs here, so the seven commands are still in the queue when
    // the session ends. 9013, 9032 and 9062 choose the mode, the form and the study time, and 9021
    // switches the sound; 9004, 9003 and 9001 are New, Explore and Exit.
    for (WPARAM id : {9013u, 9004u, 9021u, 9032u, 9003u, 9062u, 9001u}) PostMessageA(window, WM_COMMAND, id, 0);
    start::endSessionOfMainWindow();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("matching_mode dword 9013\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("letter_form_mode dword 9032\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("study_time_mode dword 9062\n"), std::string::npos) << text.str();
    // Compared with the state noted before posting, because 9021 is a switch and not a value:
    // applying it twice would bring back the old state and fail here.
    EXPECT_EQ(isSoundOn(), !soundWasOn);
    EXPECT_EQ(getCurrentTable(), nullptr) << "New was not run on the way out";
    EXPECT_TRUE(IsWindow(window)) << "Exit was not run either";
    MSG msg{};
    // The filter asks for WM_COMMAND alone, so other messages may still wait for the window
    // without failing the test.
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

}  // namespace
