// The game's own main window on the real Win32, for the Windows tests: its class registered as
// the program registers it, made with the program's resources, at a client size of the test's
// choosing. The game's module state and its settings key are cleared before and after, so each
// test starts from the defaults.
#pragma once

#include <gtest/gtest.h>

#include "platform/win32.h"

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the game's state fresh and its window, as the program's start does.
    void start();
    // Closes the window (saving the settings) and forgets the game's state, as the program's end.
    void stop();
    // Asks for a client area of width x height (the menu bar may take two rows in a narrow
    // window, so the outer size is found by asking); Windows may keep a window larger.
    void resizeClient(int width, int height);
    // Chooses a menu command, as a click on the item would.
    void choose(unsigned command);
    static void removeSettingsKey();

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
};
