// What the board tells a screen reader over a keyboard game: its cards by place and face, the
// focus with the red frame, the banners and the score as they are shown.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app_fixture.h"
#include "common/numbers.h"
#include "platform/host.h"

namespace {

std::string describe(const TestWindowHost::AccessibleEvent& event) {
    using platform::AccessibleChange;
    const std::string child = std::to_string(event.child);
    switch (event.change) {
        case AccessibleChange::SelfNamed: return "named " + event.text;
        case AccessibleChange::ChildAdded: return "added " + child + " " + event.text;
        case AccessibleChange::ChildChanged: return "changed " + child + " " + event.text;
        case AccessibleChange::ChildRemoved: return "removed " + child;
        case AccessibleChange::FocusMoved: return event.child == ACCESSIBLE_SELF ? "focus on the board" : "focus " + child;
        case AccessibleChange::TextAnnounced: return "announced " + event.text;
    }
    return "?";
}

class AccessibilityTest : public MainWindowTest {
protected:
    // What the window told the screen readers since the last call.
    std::vector<std::string> told() {
        std::vector<std::string> descriptions;
        for (size_t i = seen; i < host.accessibleEvents.size(); ++i) {
            if (host.accessibleEvents[i].window == window) descriptions.push_back(describe(host.accessibleEvents[i]));
        }
        seen = host.accessibleEvents.size();
        return descriptions;
    }
    void press(WPARAM key) {
        platform::postInputMessage(window, WM_KEYDOWN, key, 0, 0);
        pass();
    }

    size_t seen = 0;
};

struct Step {
    const char* what;
    WPARAM key;                      // 0: the deal, from New until the cards lie face down
    std::vector<std::string> told;   // what the window tells the screen readers meanwhile
};

// Four cards in one row, dealt from seed 7: Taa, Daad, Daad, Taa from the right. One miss,
// then both pairs.
const Step keyboardGame[] = {
    {"the deal", 0,
     {"announced I'm placing the cards down.", "added 1 Row 1, column 1: Taa, isolated form",
      "added 2 Row 1, column 2: Daad, isolated form", "added 3 Row 1, column 3: Daad, isolated form",
      "added 4 Row 1, column 4: Taa, isolated form", "announced Remember where each card is! (Wait 2 seconds)",
      "changed 1 Row 1, column 1: face down", "changed 3 Row 1, column 3: face down",
      "changed 4 Row 1, column 4: face down", "changed 2 Row 1, column 2: face down", "announced Match the cards!"}},
    {"Home frames the first card", VK_HOME, {"focus 1"}},
    {"Enter turns it", VK_RETURN, {"changed 1 Row 1, column 1: Taa, isolated form"}},
    {"Left frames the next", VK_LEFT, {"focus 2"}},
    {"Enter turns a card of another letter: both turn back", VK_RETURN,
     {"changed 2 Row 1, column 2: Daad, isolated form", "changed 2 Row 1, column 2: face down",
      "changed 1 Row 1, column 1: face down", "announced Score: 0/1"}},
    {"Home", VK_HOME, {"focus 1"}},
    {"Enter", VK_RETURN, {"changed 1 Row 1, column 1: Taa, isolated form"}},
    {"End frames the last card", VK_END, {"focus 4"}},
    {"Enter finds the pair: both leave, the focus goes back to the board", VK_RETURN,
     {"changed 4 Row 1, column 4: Taa, isolated form", "removed 4", "focus on the board", "removed 1",
      "announced Good work", "announced Score: 1/2"}},
    {"Home frames the first card left", VK_HOME, {"focus 2"}},
    {"Enter", VK_RETURN, {"changed 2 Row 1, column 2: Daad, isolated form"}},
    {"Left", VK_LEFT, {"focus 3"}},
    {"Enter finds the last pair: the rating and the score", VK_RETURN,
     {"changed 3 Row 1, column 3: Daad, isolated form", "removed 3", "focus on the board", "removed 2",
      "announced Good work", "announced Good work\nScore: 2/3"}},
    {"keys on the finished board tell nothing", VK_LEFT, {}},
};

TEST_F(AccessibilityTest, AKeyboardGameTellsEachCardTheFocusTheBannersAndTheScore) {
    EXPECT_EQ(told(), std::vector<std::string>{"named Cards"});
    command(NUM_CARDS_4);
    command(MATCHING_PICTURE_TO_PICTURE);
    command(LETTER_FORM_ISOLATED);
    command(STUDY_TIME_2_SECONDS);
    crt::srand(7);
    for (const Step& step : keyboardGame) {
        SCOPED_TRACE(step.what);
        if (step.key == 0) {
            command(CMD_NEW);
            ASSERT_GE(passUntil([this] { return platform::accessiblePicture(window)->announcement == "Match the cards!"; }), 0);
        } else {
            press(step.key);
        }
        EXPECT_EQ(told(), step.told);
    }
    EXPECT_TRUE(platform::accessiblePicture(window)->children.empty());
}

struct FacesCase {
    const char* name;
    unsigned matchingMode;
    std::vector<std::string> told;   // from New to the study line
};

class AccessibleFacesTest : public AccessibilityTest, public ::testing::WithParamInterface<FacesCase> {};

// What each card shows face up, as a sighted player sees it: a letter in its form, or the
// headphones of a sound card, whose letter is only heard (and named in the bottom banner
// while it sounds).
TEST_P(AccessibleFacesTest, ACardTurnedUpIsNamedByWhatItsFaceShows) {
    command(NUM_CARDS_4);
    command(LETTER_FORM_ISOLATED);
    command(STUDY_TIME_2_SECONDS);
    command(GetParam().matchingMode);
    told();
    crt::srand(7);
    command(CMD_NEW);
    ASSERT_GE(passUntil([this] { return platform::accessiblePicture(window)->announcement.rfind("Remember", 0) == 0; }), 0);
    EXPECT_EQ(told(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    MatchingModes, AccessibleFacesTest,
    ::testing::Values(
        FacesCase{"SoundToSound", MATCHING_SOUND_TO_SOUND,
                  {"announced I'm placing the cards down.", "added 1 Row 1, column 1: sound card", "announced Taa",
                   "added 2 Row 1, column 2: sound card", "announced Daad", "added 3 Row 1, column 3: sound card",
                   "announced Daad", "added 4 Row 1, column 4: sound card", "announced Taa",
                   "announced Remember where each card is! (Wait 2 seconds)"}},
        FacesCase{"PictureToSound", MATCHING_PICTURE_TO_SOUND,
                  {"announced I'm placing the cards down.", "added 1 Row 1, column 1: Taa, isolated form",
                   "added 2 Row 1, column 2: sound card", "announced Daad", "added 3 Row 1, column 3: Daad, isolated form",
                   "added 4 Row 1, column 4: sound card", "announced Taa",
                   "announced Remember where each card is! (Wait 2 seconds)"}},
        FacesCase{"PictureAndSound", MATCHING_PICTURE_AND_SOUND,
                  {"announced I'm placing the cards down.", "added 1 Row 1, column 1: Taa, isolated form",
                   "added 2 Row 1, column 2: Daad, isolated form", "added 3 Row 1, column 3: Daad, isolated form",
                   "added 4 Row 1, column 4: Taa, isolated form",
                   "announced Remember where each card is! (Wait 2 seconds)"}}),
    [](const ::testing::TestParamInfo<FacesCase>& info) { return std::string(info.param.name); });

// The open game's first pick carries a frame until the second is judged; so does its name.
TEST_F(AccessibilityTest, TheOpenGamesPickedCardIsToldSelectedUntilThePairIsJudged) {
    command(NUM_CARDS_4);
    command(LETTER_FORM_ISOLATED);
    command(MATCHING_PICTURE_TO_PICTURE);
    command(MEMORY_MODE_OPEN_GAME);
    crt::srand(7);
    command(CMD_NEW);
    told();
    press(VK_HOME);
    press(VK_RETURN);
    EXPECT_EQ(told(), (std::vector<std::string>{"focus 1", "changed 1 Row 1, column 1: Taa, isolated form, selected"}));
    press(VK_LEFT);
    press(VK_RETURN);
    EXPECT_EQ(told(), (std::vector<std::string>{"focus 2", "changed 2 Row 1, column 2: Daad, isolated form, selected",
                                                "changed 1 Row 1, column 1: Taa, isolated form",
                                                "changed 2 Row 1, column 2: Daad, isolated form", "announced Score: 0/1"}));
}

// A letter form chosen while the explorer shows renames every card with its new form.
TEST_F(AccessibilityTest, ALetterFormRenamesEveryFaceUpCardAndAnnouncesTheTitle) {
    command(LETTER_FORM_ISOLATED);
    command(CMD_EXPLORE_ALPHABET);
    const platform::AccessiblePicture& picture = *platform::accessiblePicture(window);
    ASSERT_EQ(picture.children.size(), 28u);
    EXPECT_EQ(picture.children.at(1).name, "Row 1, column 1: alif, isolated form");
    EXPECT_EQ(picture.announcement, "The Arabic Alphabet");
    told();
    command(LETTER_FORM_INITIAL);
    const std::vector<std::string> renamed = told();
    ASSERT_EQ(renamed.size(), 29u);
    EXPECT_EQ(renamed.front(), "changed 1 Row 1, column 1: alif, initial form");
    EXPECT_EQ(renamed[27], "changed 28 Row 3, column 8: yaa, initial form");
    EXPECT_EQ(renamed.back(), "announced The Arabic Alphabet (Initial Forms)");
}

// Every card of a board leaves the screen reader's view with the board: a new deal starts
// from an empty board, and End Game leaves none.
TEST_F(AccessibilityTest, ABoardsCardsLeaveWithIt) {
    command(NUM_CARDS_4);
    command(MATCHING_PICTURE_TO_PICTURE);
    command(CMD_NEW);
    ASSERT_GE(passUntil([this] { return platform::accessiblePicture(window)->children.size() == 4; }), 0);
    told();
    command(CMD_NEW);
    const std::vector<std::string> dealtAgain = told();
    ASSERT_GE(dealtAgain.size(), 4u);
    std::vector<std::string> first(dealtAgain.begin(), dealtAgain.begin() + 4);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"removed 1", "removed 2", "removed 3", "removed 4"}));
    ASSERT_GE(passUntil([this] { return platform::accessiblePicture(window)->children.size() == 4; }), 0);
    command(CMD_END_GAME);
    EXPECT_TRUE(platform::accessiblePicture(window)->children.empty());
}

}  // namespace
