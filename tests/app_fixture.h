// Fixtures for the tests of the settings, timers, dialogs and the main window: the platform
// doubles plus a clean slate of the game's module state, and the real main window on demand.
#pragma once

#include <functional>
#include <vector>

#include "app/current_table.h"
#include "app/win_main.h"
#include "board/game.h"
#include "cards/card_artwork.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "progress/progress.h"
#include "screen/back_buffer.h"
#include "screen/score.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "tests/game_state_reset.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

// The platform doubles and the game's module state at its start values.
class GameStateTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        resetGameStateForTests();
    }
    void TearDown() override {
        resetGameStateForTests();
        PlatformTest::TearDown();
    }

    // GetMenuState answers (UINT)-1 for an id that no item carries.
    static bool isChecked(HMENU menu, UINT id) {
        const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
    }
    static bool isGreyed(HMENU menu, UINT id) {
        const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0;
    }
    // The ids from first to last that carry a check mark.
    static std::vector<UINT> checkedIn(HMENU menu, UINT first, UINT last) {
        std::vector<UINT> checked;
        for (UINT id = first; id <= last; ++id) {
            if (isChecked(menu, id)) checked.push_back(id);
        }
        return checked;
    }

    TraceCapture traceCapture;
};

// A window of a test class whose procedure records every message it receives (and may act on it).
class RecordingWindowTest : public GameStateTest {
protected:
    struct Received {
        UINT message;
        WPARAM wParam;
    };

    void SetUp() override {
        GameStateTest::SetUp();
        current = this;
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &RecordingWindowTest::procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "RecordingWindow";
        RegisterClassExA(&windowClass);
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        window = CreateWindowExA(0, "RecordingWindow", "Recording", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);
        current = nullptr;
        GameStateTest::TearDown();
    }

    std::vector<UINT> receivedOf(UINT first, UINT last) const {
        std::vector<UINT> found;
        for (const Received& r : received) {
            if (r.message >= first && r.message <= last) found.push_back(r.message);
        }
        return found;
    }

    HWND window = nullptr;
    HMENU menu = nullptr;
    std::vector<Received> received;
    std::function<void(UINT message, WPARAM wParam)> onMessage;   // runs inside the procedure

private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (current != nullptr && window == current->window) {
            current->received.push_back({message, wParam});
            if (current->onMessage) current->onMessage(message, wParam);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static inline RecordingWindowTest* current = nullptr;
};

// The program's own main window, made as WinMain makes it (class, menu 101, WM_CREATE).
class MainWindowTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        instance = GetModuleHandleA(nullptr);
        WNDCLASSEXA windowClass;
        initWindowClass(windowClass, instance);
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        window = createMainWindow(instance);
        ASSERT_NE(window, nullptr);
        menu = getMainMenu();
        accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCE(101));
    }
    void TearDown() override {
        if (IsWindow(window)) DestroyWindow(window);   // WM_DESTROY: the board, the settings, the cursor
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        GameStateTest::TearDown();
    }

    // Commands as a menu or another program gives them.
    void command(unsigned id) { SendMessageA(window, WM_COMMAND, id, 0); }
    // One idle pass of the main loop: drain, sleep, tick.
    bool pass() {
        MSG msg{};
        if (drainMessages(window, accelerators, msg)) return false;
        Sleep(20);
        tickTimers();
        return true;
    }
    // Passes until the condition holds; the number of passes made, or -1 after `limit`.
    int passUntil(const std::function<bool()>& condition, int limit = 10000) {
        for (int made = 0; made <= limit; ++made) {
            if (condition()) return made;
            pass();
        }
        return -1;
    }

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
};
