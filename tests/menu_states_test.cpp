// Menu enabling by game phase: each operation's effect on every group, and the accelerators it holds back.
#include <gtest/gtest.h>

#include "settings/menu_states.h"
#include "settings/settings.h"
#include "tests/app_fixture.h"

namespace {

// Checks which of eight menu groups are greyed after each menu operation, and which key presses
// then reach the window as commands. The tests put the menu into a known state, run one operation
// through a function pointer, and read the grey state of every command id back from the same menu.
// The key test goes on to push a key message through the loaded accelerator table and collects the
// WM_COMMAND messages the fixture's window received.
enum class State { Enabled, Greyed, Unchanged };
constexpr State E = State::Enabled, G = State::Greyed, U = State::Unchanged;

struct Group {
    const char* name;
    UINT first, last;
};
// The order here is the column order of every expected array below. Both ends of an id range are
// included, so a single command has first equal to last.
const Group groups[] = {
    {"End Game", 9024, 9024},        {"New", 9004, 9004},          {"Explore Alphabet", 9003, 9003},
    {"Number of Cards", 9015, 9020}, {"Matching Mode", 9010, 9013}, {"Letter Forms", 9030, 9033},
    {"Study Time", 9060, 9065},      {"My Letters", 9026, 9026},
};
// A row written with too few states still compiles, and its missing columns read as Enabled, the
// enum's zero value. A new group therefore needs a column in each row.
constexpr int GROUP_COUNT = sizeof groups / sizeof groups[0];
// Exit, About and Contact are never greyed.
const UINT alwaysEnabled[] = {9001, 9006, 9025};

class MenuStatesTest : public RecordingWindowTest {
protected:
    void SetUp() override {
        RecordingWindowTest::SetUp();
        setMenuStatesMenu(menu);
        setSettingsMenu(menu);
    }
    void setAll(UINT flags) {
        for (const Group& g : groups) enableMenuRange(g.first, g.last, flags);
    }
    // before says whether the groups were all greyed beforehand. Unchanged is resolved against it:
    // a U column must read greyed when before is true and enabled when it is false.
    void expectGroups(const State (&expected)[GROUP_COUNT], bool before) {
        for (int i = 0; i < GROUP_COUNT; ++i) {
            const State want = expected[i] == U ? (before ? G : E) : expected[i];
            for (UINT id = groups[i].first; id <= groups[i].last; ++id) {
                EXPECT_EQ(isGreyed(menu, id), want == G) << groups[i].name << " " << id;
            }
        }
        for (UINT id : alwaysEnabled) EXPECT_FALSE(isGreyed(menu, id)) << id;
    }
};

TEST_F(MenuStatesTest, TheResourceGreysOnlyEndGame) {
    // No column is U here, so the value of before has no effect.
    expectGroups({G, E, E, E, E, E, E, E}, false);
}

// Each operation is applied once over an all-greyed and once over an all-enabled menu, so that
// "unchanged" shows as keeping either state.
TEST_F(MenuStatesTest, EachOperationSetsItsColumn) {
    // Study Time is the column that depends on the matching mode: in game it is greyed for Sound
    // to Sound and left alone for the other two modes, while exploring leaves it alone even in
    // Sound to Sound.
    const struct {
        const char* name;
        void (*operation)();
        int matchingMode;
        State expected[GROUP_COUNT];
    } cases[] = {
        {"in game, Picture and Sound", setInGameMenus, 9012, {E, G, G, G, G, U, G, G}},
        {"in game, Picture to Picture", setInGameMenus, 9011, {E, G, G, G, G, U, G, G}},
        {"in game, Sound to Sound", setInGameMenus, 9010, {E, G, G, G, G, G, G, G}},
        {"explore, Sound to Sound", setExploreMenus, 9010, {E, G, G, G, G, U, G, G}},
        {"game over", setGameOverMenus, 9010, {G, E, E, E, E, E, E, E}},
        {"grey End Game", greyEndGame, 9012, {G, U, U, U, U, U, U, U}},
    };
    for (const auto& c : cases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", over greyed" : ", over enabled"));
            // The mode is chosen before setAll, so whatever the choice does to these groups is
            // overwritten by the known state.
            onMatchingModeSelect(static_cast<uint16_t>(c.matchingMode));
            setAll(before ? MF_GRAYED : MF_ENABLED);
            c.operation();
            expectGroups(c.expected, before);
        }
    }
}

// F2 and Esc act only while their items are usable.
TEST_F(MenuStatesTest, AcceleratorsSendNothingWhileTheirItemIsGreyed) {
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
    ASSERT_NE(accelerators, nullptr);
    const struct {
        const char* phase;
        void (*operation)();
        WPARAM key;
        bool sends;
        UINT command;
    } cases[] = {
        {"before any game", [] {}, VK_ESCAPE, false, 9024},
        {"before any game", [] {}, VK_F2, true, 9004},
        {"in game", setInGameMenus, VK_F2, false, 9004},
        {"in game", setInGameMenus, VK_ESCAPE, true, 9024},
        {"placing cards", [] { setInGameMenus(); greyEndGame(); }, VK_ESCAPE, false, 9024},
        {"exploring", setExploreMenus, VK_F2, false, 9004},
        {"game over", [] { setInGameMenus(); setGameOverMenus(); }, VK_ESCAPE, false, 9024},
        {"game over", [] { setInGameMenus(); setGameOverMenus(); }, VK_F2, true, 9004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + (c.key == VK_F2 ? ", F2" : ", Esc"));
        // The cases share one menu, so each starts by undoing what the previous one greyed.
        setAll(MF_ENABLED);
        greyEndGame();   // as the resource starts
        c.operation();
        // Cleared after the operation, so that only messages caused by the key are counted.
        received.clear();
        MSG msg{window, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        TranslateAcceleratorA(window, accelerators, &msg);
        std::vector<WPARAM> commands;
        for (const Received& r : received) {
            // For an accelerator the high word of wParam is 1, so the low word alone is the
            // command id.
            if (r.message == WM_COMMAND) commands.push_back(LOWORD(r.wParam));
        }
        // Comparing whole lists also catches a command sent twice.
        EXPECT_EQ(commands, c.sends ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    }
}

}  // namespace
