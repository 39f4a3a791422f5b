// The close check on the real message queue: a close among the posted messages is seen wherever
// it waits, and the queue keeps every message in its order.
#include <vector>

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "platform/win32.h"

namespace {

// Posts messages to two real windows on the test's own thread, asks closeRequestWaiting about one
// of them, then takes the queue apart to see what the question left there. Each parameterized case
// is a list of messages and the expected answer; drain empties the queue before a case begins and
// afterwards returns what was posted, so that the two lists can be compared one by one. The tests
// run no message loop, so what they post waits until drain or a direct peek takes it.
LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class CloseRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "CloseRequestTest";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "CloseRequestTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        other = CreateWindowExA(0, "CloseRequestTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        // Making the windows may leave messages queued; they go now, so that a case starts from an
        // empty queue.
        drain();
    }
    void TearDown() override {
        DestroyWindow(window);
        DestroyWindow(other);
        drain();
        UnregisterClassA("CloseRequestTest", GetModuleHandleA(nullptr));
    }

    // The posted messages still waiting, in order (taken out).
    std::vector<MSG> drain() {
        std::vector<MSG> left;
        MSG msg;
        // The null window makes the peek cover both windows of this thread, and PM_QS_POSTMESSAGE
        // limits it to posted messages, so paint and input are not fetched.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
            // Other posted messages, such as the system's own, are dropped here, or they would
            // upset the comparison of counts. A new case may only post kinds this condition lets
            // through: one with WM_TIMER, say, would come back a message short.
            if (msg.message >= WM_USER || msg.message == WM_COMMAND || msg.message == WM_CLOSE ||
                msg.message == WM_SYSCOMMAND) {
                left.push_back(msg);
            }
        }
        return left;
    }

    HWND window = nullptr;
    HWND other = nullptr;
};

struct Posted {
    bool toOther;
    UINT message;
    WPARAM wParam;
};

struct CloseCase {
    const char* name;
    std::vector<Posted> posted;
    bool closing;
};

class CloseRequestCases : public CloseRequestTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestCases, SeesACloseAnywhereAndKeepsTheQueueAsItWas) {
    const CloseCase& c = GetParam();
    for (const Posted& p : c.posted) PostMessageA(p.toOther ? other : window, p.message, p.wParam, 0);
    EXPECT_EQ(closeRequestWaiting(window, CMD_EXIT), c.closing);
    // The second answer must equal the first: a check that took the close out of the queue to see
    // it would say false here.
    EXPECT_EQ(closeRequestWaiting(window, CMD_EXIT), c.closing) << "asked twice";
    const std::vector<MSG> left = drain();
    ASSERT_EQ(left.size(), c.posted.size());
    for (size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].hwnd, c.posted[i].toOther ? other : window) << i;
        EXPECT_EQ(left[i].message, c.posted[i].message) << i;
        EXPECT_EQ(left[i].wParam, c.posted[i].wParam) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queues, CloseRequestCases,
    ::testing::Values(CloseCase{"Empty", {}, false},
                      CloseCase{"OtherCommands", {{false, WM_COMMAND, CMD_NEW}, {false, WM_USER + 6, 0}}, false},
                      CloseCase{"ExitBehindOthers",
                                {{false, WM_COMMAND, CMD_NEW}, {false, WM_USER + 6, 0}, {false, WM_COMMAND, CMD_EXIT}},
                                true},
                      CloseCase{"CloseMessage", {{false, WM_USER + 4, 0}, {false, WM_CLOSE, 0}}, true},
                      CloseCase{"CloseBeforeOthers", {{false, WM_CLOSE, 0}, {false, WM_COMMAND, CMD_NEW}}, true},
                      CloseCase{"SystemClose", {{false, WM_SYSCOMMAND, SC_CLOSE}}, true},
                      CloseCase{"OtherSystemCommand", {{false, WM_SYSCOMMAND, SC_MINIMIZE}}, false},
                      CloseCase{"ExitForAnotherWindow", {{true, WM_COMMAND, CMD_EXIT}, {true, WM_CLOSE, 0}}, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(CloseRequestTest, AQuitWaitingStaysWaiting) {
    PostMessageA(window, WM_COMMAND, CMD_NEW, 0);
    // PostQuitMessage only marks the queue; WM_QUIT is handed out once no posted message is left.
    // Hence the WM_COMMAND comes out first below, then the quit with its exit code 3 in wParam.
    PostQuitMessage(3);
    EXPECT_FALSE(closeRequestWaiting(window, CMD_EXIT));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
