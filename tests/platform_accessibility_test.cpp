// What a window tells the screen readers of its client area: each change reaches the window
// host once, the focus never rests on a child that has gone, and a window being destroyed
// tells nothing more.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "tests/support/plain_window.h"
#include "tests/support/platform_fixture.h"

namespace {

using platform::AccessibleChange;

class PlatformAccessibilityTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = createPlainWindow("AccessibleWindow", DefWindowProcA);
        ASSERT_NE(window, nullptr);
    }
    // The changes told to the host since the last call, as (change, child) pairs.
    std::vector<std::pair<AccessibleChange, LONG>> told() {
        std::vector<std::pair<AccessibleChange, LONG>> changes;
        for (size_t i = seen; i < host.accessibleEvents.size(); ++i) {
            changes.emplace_back(host.accessibleEvents[i].change, host.accessibleEvents[i].child);
        }
        seen = host.accessibleEvents.size();
        return changes;
    }

    HWND window = nullptr;
    size_t seen = 0;
    static constexpr RECT AREA{10, 20, 110, 140};
};

using Told = std::vector<std::pair<AccessibleChange, LONG>>;

TEST_F(PlatformAccessibilityTest, TheSameNameAndPlaceAgainTellNothingAMoveOrANewNameDo) {
    setAccessibleChild(window, 3, "face down", AREA);
    setAccessibleChild(window, 3, "face down", AREA);
    EXPECT_EQ(told(), (Told{{AccessibleChange::ChildAdded, 3}}));
    setAccessibleChild(window, 3, "alif", AREA);
    setAccessibleChild(window, 3, "alif", RECT{10, 20, 110, 141});
    EXPECT_EQ(told(), (Told{{AccessibleChange::ChildChanged, 3}, {AccessibleChange::ChildChanged, 3}}));
    setAccessibleChild(window, ACCESSIBLE_SELF, "Cards", RECT{});
    setAccessibleChild(window, ACCESSIBLE_SELF, "Cards", AREA);
    EXPECT_EQ(told(), (Told{{AccessibleChange::SelfNamed, ACCESSIBLE_SELF}}));

    const platform::AccessiblePicture& picture = *platform::accessiblePicture(window);
    EXPECT_EQ(picture.name, "Cards");
    ASSERT_EQ(picture.children.size(), 1u);
    EXPECT_EQ(picture.children.at(3).name, "alif");
    EXPECT_EQ(picture.children.at(3).area.bottom, 141);
}

TEST_F(PlatformAccessibilityTest, TheFocusGoesOnlyToAChildThereAndBackToTheAreaWhenItsChildLeaves) {
    setAccessibleChild(window, 1, "one", AREA);
    setAccessibleChild(window, 2, "two", AREA);
    told();
    focusAccessibleChild(window, 5);    // no such child
    focusAccessibleChild(window, 2);
    focusAccessibleChild(window, 2);
    EXPECT_EQ(told(), (Told{{AccessibleChange::FocusMoved, 2}}));
    removeAccessibleChild(window, 1);   // not the focused one
    removeAccessibleChild(window, 1);   // gone already
    EXPECT_EQ(told(), (Told{{AccessibleChange::ChildRemoved, 1}}));
    removeAccessibleChild(window, 2);
    EXPECT_EQ(told(), (Told{{AccessibleChange::ChildRemoved, 2}, {AccessibleChange::FocusMoved, ACCESSIBLE_SELF}}));
    EXPECT_EQ(platform::accessiblePicture(window)->focus, ACCESSIBLE_SELF);
}

TEST_F(PlatformAccessibilityTest, EveryAnnouncementIsToldTheSameTextAgainToo) {
    announceAccessibleText(window, "Good work");
    announceAccessibleText(window, "Good work");
    EXPECT_EQ(told(), (Told{{AccessibleChange::TextAnnounced, ACCESSIBLE_SELF}, {AccessibleChange::TextAnnounced, ACCESSIBLE_SELF}}));
    EXPECT_EQ(platform::accessiblePicture(window)->announcement, "Good work");
}

// The cards of a board are deleted inside WM_DESTROY: nothing of that reaches the host, and
// the window's picture goes with it.
TEST_F(PlatformAccessibilityTest, AWindowBeingDestroyedTellsNothingMore) {
    static HWND destroyed = nullptr;
    destroyed = createPlainWindow("AccessibleDestroyedWindow", [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) removeAccessibleChild(window, 1);
        return DefWindowProcA(window, message, wParam, lParam);
    });
    setAccessibleChild(destroyed, 1, "one", AREA);
    told();
    DestroyWindow(destroyed);
    EXPECT_EQ(told(), Told{});
    EXPECT_EQ(platform::accessiblePicture(destroyed), nullptr);
    setAccessibleChild(destroyed, 1, "one", AREA);   // a stale handle: nothing happens
    EXPECT_EQ(told(), Told{});
}

}  // namespace
