// The settings model: start values, selectors with their fallbacks, the card-count rule and the check marks.
#include <climits>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "tests/app_fixture.h"

namespace {

// Drives the settings model directly, with no key opened, so each test begins from the start
// values and not from a file.
class SettingsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        // A fatal failure in SetUp() keeps the test body from running, so no test works with a
        // null menu.
        ASSERT_NE(menu, nullptr);
        setSettingsMenu(menu);
    }
    std::vector<UINT> marks(UINT first, UINT last) const { return checkedIn(menu, first, last); }

    HMENU menu = nullptr;
};

using Ids = std::vector<UINT>;

TEST_F(SettingsTest, FirstRunShowsTheStartValuesWithOneMarkPerGroup) {
    // Turns the initial count of 0 into 8, which is why item 9016 carries the mark.
    applySettingsToMenu();
    EXPECT_EQ(getNumCards(), 8);
    EXPECT_EQ(getMatchingMode(), 9012);
    EXPECT_EQ(getLetterForm(), 9033);
    EXPECT_EQ(getStudyTime(), 9063);
    EXPECT_EQ(getMemoryMode(), 9040);
    EXPECT_EQ(isSoundOn(), 0u);
    EXPECT_EQ(marks(9015, 9020), Ids{9016});
    EXPECT_EQ(marks(9010, 9013), Ids{9012});
    EXPECT_EQ(marks(9030, 9033), Ids{9033});
    EXPECT_EQ(marks(9060, 9065), Ids{9063});
    EXPECT_NE(traceCapture.text().find("inside onStudyTimeSelect, command 9063\n"), std::string::npos);
    // No menu item shows the memory mode, so the trace is the evidence that its selector ran.
    EXPECT_NE(traceCapture.text().find("inside onMemorySelect \n"), std::string::npos);
}

// Exactly six ids have a count of their own. Anything else gives 56, including the direct
// neighbours 9014 and 9021, zero and negative numbers.
TEST_F(SettingsTest, NumCardsForEachCommand) {
    const struct {
        int command;
        int count;
    } cases[] = {{9015, 4}, {9016, 8}, {9017, 14}, {9018, 18}, {9019, 28}, {9020, 56},
                 {9014, 56}, {9021, 56}, {0, 56}, {-1, 56}};
    for (const auto& c : cases) EXPECT_EQ(numCardsFor(c.command), c.count) << c.command;
}

// A saved count rises to the next of 8, 14, 28 and 56: 9 gives 14, 18 gives 28, 29 gives 56.
// Anything below 8 gives 8 and anything above 56 gives 56. The counts 4 and 18 exist as menu
// choices but do not survive snapping. 65536 + 8 gives 56, which shows that the number is not cut
// to 16 bits.
TEST_F(SettingsTest, SavedCountsSnapToFourItems) {
    const struct {
        int saved;
        int count;
        UINT item;
    } cases[] = {{0, 8, 9016},   {4, 8, 9016},     {8, 8, 9016},     {9, 14, 9017}, {14, 14, 9017},
                 {18, 28, 9019}, {28, 28, 9019},   {29, 56, 9020},   {57, 56, 9020},    {-3, 8, 9016},
                 {INT_MIN, 8, 9016}, {INT_MAX, 56, 9020}, {65536 + 8, 56, 9020}};
    for (const auto& c : cases) {
        setNumCards(c.saved);
        EXPECT_EQ(getNumCards(), c.count) << c.saved;
        EXPECT_EQ(marks(9015, 9020), Ids{c.item}) << c.saved;
        CheckMenuItem(menu, c.item, MF_BYCOMMAND | MF_UNCHECKED);   // snapping runs before any mark is set
    }
}

// Applying first puts a mark on 9016, so each choice also has to remove the mark of the one
// before. Here 4 and 18 are held as chosen, because snapping is not part of a menu choice.
TEST_F(SettingsTest, ChoosingACountMarksOnlyThatItem) {
    applySettingsToMenu();
    const struct {
        UINT id;
        int count;
    } cases[] = {{9015, 4}, {9018, 18}, {9020, 56}, {9016, 8}};
    for (const auto& c : cases) {
        onNumCardsSelect(static_cast<uint16_t>(c.id));
        EXPECT_EQ(getNumCards(), c.count);
        EXPECT_EQ(marks(9015, 9020), Ids{c.id});
    }
}

// Each selector takes a command id; out of range it falls back to the first item of its group.
TEST_F(SettingsTest, SelectorsFallBackToTheFirstItem) {
    // Pairs each selector with its getter through function pointers, so one loop can run all four
    // groups; first and last bound the ids whose marks are read.
    struct Case {
        void (*select)(uint16_t);
        int (*get)();
        UINT first, last;
        uint16_t given;
        int held;
    };
    const Case cases[] = {
        {onMatchingModeSelect, getMatchingMode, 9010, 9013, 9011, 9011},
        {onMatchingModeSelect, getMatchingMode, 9010, 9013, 9014, 9010},
        {onMatchingModeSelect, getMatchingMode, 9010, 9013, 9009, 9010},
        {onLetterFormSelect, getLetterForm, 9030, 9033, 9032, 9032},
        {onLetterFormSelect, getLetterForm, 9030, 9033, 0, 9030},
        {onLetterFormSelect, getLetterForm, 9030, 9033, 9034, 9030},
        {onStudyTimeSelect, getStudyTime, 9060, 9065, 9065, 9065},
        {onStudyTimeSelect, getStudyTime, 9060, 9065, 9066, 9060},
        {onStudyTimeSelect, getStudyTime, 9060, 9065, 0xFFFF, 9060},
        {onMemorySelect, getMemoryMode, 9040, 9041, 9041, 9041},
        {onMemorySelect, getMemoryMode, 9040, 9041, 9042, 9040},
        {onMemorySelect, getMemoryMode, 9040, 9041, 0, 9040},
    };
    applySettingsToMenu();
    for (const Case& c : cases) {
        // Nothing is reset between cases, so an invalid id must overwrite the held value: 9014
        // after 9011 gives 9010, not the old 9011.
        c.select(c.given);
        EXPECT_EQ(c.get(), c.held) << c.given;
        // No menu item carries the memory modes, so their marks show nowhere.
        const Ids shown = c.first == 9040 ? Ids{} : Ids{static_cast<UINT>(c.held)};
        EXPECT_EQ(marks(c.first, c.last), shown) << c.given;
    }
}

TEST_F(SettingsTest, ApplyingBringsEveryHeldValueIntoRange) {
    // Values as a broken saved key could leave them before the menu is marked.
    setNumCards(-1);
    // 9066 lies outside the matching group 9010 to 9013, so the first item, 9010, is expected; the
    // other selectors below get ids outside their groups too.
    onMatchingModeSelect(9066);
    onLetterFormSelect(1);
    onStudyTimeSelect(9066);
    onMemorySelect(7);
    applySettingsToMenu();
    EXPECT_EQ(getNumCards(), 8);
    EXPECT_EQ(marks(9015, 9020), Ids{9016});
    EXPECT_EQ(marks(9010, 9013), Ids{9010});
    EXPECT_EQ(marks(9030, 9033), Ids{9030});
    EXPECT_EQ(marks(9060, 9065), Ids{9060});
    EXPECT_EQ(getMemoryMode(), 9040);
}

// The flag is a number, not a bit: toggling turns any nonzero value into 0, and 0 into 1. A saved
// 0x12345678 is therefore held unchanged until the next toggle switches it off.
TEST_F(SettingsTest, SoundFlagTogglesAndKeepsAnyNonzeroValue) {
    onSoundToggle();
    EXPECT_EQ(isSoundOn(), 1u);
    onSoundToggle();
    EXPECT_EQ(isSoundOn(), 0u);
    setSoundOn(0x12345678);
    EXPECT_EQ(isSoundOn(), 0x12345678u);
    onSoundToggle();
    EXPECT_EQ(isSoundOn(), 0u);
}

}  // namespace
