// Registers the game's window class and makes its main window, as WinMain does, without the loop.
#include "tests/windows/game_window.h"

#include "app/win_main.h"
#include "common/numbers.h"
#include "tests/game_state_reset.h"

// Gives each test a fresh game window and clears up after it: SetUp runs start, TearDown runs
// stop, and the settings key is deleted on both sides. A test may also call stop and start itself
// to see what outlives a restart, since neither deletes the key.
void GameWindowTest::removeSettingsKey() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zarnelo"); }

void GameWindowTest::SetUp() {
    removeSettingsKey();
    instance = GetModuleHandleA(nullptr);
    start();
}

void GameWindowTest::TearDown() {
    stop();
    // Only after stop, because closing the window saves the settings and would write the key
    // again.
    removeSettingsKey();
}

void GameWindowTest::start() {
    resetGameStateForTests();
    WNDCLASSEXA windowClass;
    initWindowClass(windowClass, instance);
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    window = createMainWindow(instance);
    ASSERT_NE(window, nullptr);
}

void GameWindowTest::stop() {
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    window = nullptr;
    MSG msg;
    // Leftover messages, a WM_QUIT among them, would otherwise reach the next test's window.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    UnregisterClassA(MAIN_WINDOW_CLASS, instance);
    resetGameStateForTests();
}

void GameWindowTest::resizeClient(int width, int height) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        RECT client;
        RECT outer;
        GetClientRect(window, &client);
        if (client.right == width && client.bottom == height) return;
        GetWindowRect(window, &outer);
        // Frame and menu are what outer exceeds client by: outer 216 x 259 around client 200 x
        // 200, asked for 300 x 200, becomes 316 x 259.
        SetWindowPos(window, nullptr, 0, 0, (outer.right - outer.left) + width - client.right,
                     (outer.bottom - outer.top) + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void GameWindowTest::choose(unsigned command) { SendMessageA(window, WM_COMMAND, command, 0); }
