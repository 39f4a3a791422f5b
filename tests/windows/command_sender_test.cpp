// zarnelo-command on Windows finds the game's window by its class and posts the command to it,
// as a menu choice would; with no game, or a box open over it, the command is not taken.
#include <gtest/gtest.h>

#include "command/command_sender.h"
#include "common/numbers.h"
#include "platform/win32.h"

namespace {

using command::CommandSendResult;
using command::sendCommandToNewestGame;

// Plays the game's part with a bare window of class MAIN_WINDOW_CLASS, and checks both the result
// of sendCommandToNewestGame and what reaches the window's queue. Each test starts with the class
// registered but no window; open makes one where a game should be running.
LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class CommandSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = MAIN_WINDOW_CLASS;
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
    void TearDown() override {
        // The test without a game does not call open, so there may be no window. A window has to
        // go before its class, which cannot be unregistered while one still uses it.
        if (game != nullptr) DestroyWindow(game);
        UnregisterClassA(MAIN_WINDOW_CLASS, GetModuleHandleA(nullptr));
    }
    void open() {
        game = CreateWindowExA(0, MAIN_WINDOW_CLASS, "Zarnelo", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(game, nullptr);
    }
    HWND game = nullptr;
};

TEST_F(CommandSenderTest, WithNoGameThereIsNoneToTakeIt) {
    EXPECT_EQ(sendCommandToNewestGame(CMD_NEW, ""), CommandSendResult::NoGame);
}

TEST_F(CommandSenderTest, TheGameGetsTheCommandAsAMenuChoice) {
    open();
    EXPECT_EQ(sendCommandToNewestGame(CMD_SOUND_TOGGLE, ""), CommandSendResult::Accepted);
    MSG msg;
    // The window belongs to this thread and no loop runs, so the posted command is still queued
    // and can be taken out here.
    ASSERT_TRUE(PeekMessageA(&msg, game, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), CMD_SOUND_TOGGLE);
    EXPECT_EQ(HIWORD(msg.wParam), 0) << "as from a menu";
    EXPECT_EQ(msg.lParam, 0);
}

TEST_F(CommandSenderTest, WhileABoxKeepsTheGameDisabledTheCommandIsRefused) {
    open();
    // A modal box disables its owner window; disabling it by hand gives the same state without a
    // box.
    EnableWindow(game, FALSE);
    EXPECT_EQ(sendCommandToNewestGame(CMD_NEW, ""), CommandSendResult::Busy);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, game, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

}  // namespace
