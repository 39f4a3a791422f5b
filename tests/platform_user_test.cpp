// Tests of the USER side of the platform layer: windows, the message queue, menus,
// accelerators, cursors, message boxes and modal dialogs.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/reset_hooks.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/user/dialog_model.h"
#include "platform/user/menu_model.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "tests/support/platform_fixture.h"

namespace {

// Exercises windows, messages, menus, accelerators, cursors and dialogs through the Win32 calls,
// and compares three records: what the procedures below received, what the platform reports, and
// what the fixture's host was told. A window test usually starts with makeWindow(), whose class
// uses testProcedure, and then sends or posts messages; drain() stands in for the main loop where
// posted messages must be dispatched. Both procedures write to the one global procedureState,
// which SetUp() renews. A new window starts out invalid, so tests that expect an exact list of
// messages first paint it, drain the queue or filter out WM_PAINT.
constexpr UINT CUSTOM = WM_USER + 100;

// What the test window procedure saw; a plain function pointer cannot carry state.
struct ProcedureState {
    // In order of arrival, from the window procedure and the dialog procedure alike. Tests clear
    // it after makeWindow(), because creation itself has already recorded WM_CREATE.
    std::vector<MSG> received;
    // The answer to WM_CREATE: 0 lets the creation go on, -1 makes CreateWindowExA fail. It must
    // be set before makeWindow(), since the message arrives inside that call.
    LRESULT createAnswer = 0;
    RECT clientDuringCreate{};
    bool paintValidates = true;
};
// Global because the procedures are called with nothing but the message's own arguments. It
// outlives each test, so anything left in it would be seen by the next one if SetUp() did not
// replace it.
ProcedureState procedureState;

LRESULT testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG seen{};
    seen.hwnd = window;
    seen.message = message;
    seen.wParam = wParam;
    seen.lParam = lParam;
    // Recorded before the message is handled, so a message that the handling sends in turn lands
    // after it. The close sequences rely on this: WM_SYSCOMMAND stands before the WM_CLOSE it
    // causes.
    procedureState.received.push_back(seen);
    switch (message) {
        case WM_CREATE:
            // Read inside WM_CREATE, before CreateWindowExA has returned, so the test can tell
            // that the client area already has its size at that point.
            GetClientRect(window, &procedureState.clientDuringCreate);
            return procedureState.createAnswer;
        case WM_PAINT:
            if (procedureState.paintValidates) {
                // The BeginPaint and EndPaint pair is what validates the window. Without it the
                // invalid part would remain, WM_PAINT would be handed out again, and drain() would
                // run on to its limit.
                PAINTSTRUCT paint;
                BeginPaint(window, &paint);
                EndPaint(window, &paint);
            }
            return 0;
        case CUSTOM:
            // Different from both the argument and the usual 0, so a test can tell that the
            // procedure ran and that its answer came back: 41 sent gives 42.
            return static_cast<LRESULT>(wParam + 1);
        default:
            // Closing depends on this call: the procedure has no case for WM_SYSKEYDOWN,
            // WM_SYSCOMMAND or WM_CLOSE, so the step from one to the next, and finally to
            // WM_DESTROY, is the default procedure's work.
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// The game's About and Contact procedures do exactly this.
INT_PTR testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG seen{};
    seen.hwnd = dialog;
    seen.message = message;
    seen.wParam = wParam;
    seen.lParam = lParam;
    procedureState.received.push_back(seen);
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        // The two results differ from each other and from the -1 of a dialog that failed or was
        // never ended, so the answer of DialogBoxParamA tells which way was taken. Any other
        // button is answered with TRUE but ends nothing.
        if (LOWORD(wParam) == IDOK) EndDialog(dialog, 1);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 2);
        return TRUE;
    }
    // Leaves the message to the dialog's default handling. The close box case needs this: WM_CLOSE
    // is refused here, and the result 2 can come about only if an IDCANCEL command follows.
    return FALSE;
}

// Reduces the records to their message numbers, keeping order and duplicates, so that a whole
// sequence can be compared in one expectation.
std::vector<UINT> messagesOf(const std::vector<MSG>& messages) {
    std::vector<UINT> numbers;
    for (const MSG& msg : messages) numbers.push_back(msg.message);
    return numbers;
}

class PlatformUserTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Drops the messages and the settings of the test before, such as a createAnswer of -1,
        // which would make the next makeWindow() fail.
        procedureState = ProcedureState{};
    }

    // The main window as the program makes it.
    HWND makeWindow() {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(WNDCLASSEXA);
        windowClass.lpfnWndProc = testProcedure;
        windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCE(201));
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // Win32 takes a system colour as a class brush in the form of its index plus one, so that
        // index 0 is not mistaken for a null brush. COLOR_SCROLLBAR is 0, which makes this the 1
        // that GetClassLongPtrA reads back.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
        windowClass.lpszClassName = "Zarnelo";
        // Registering the same name twice fails, yet a test may call makeWindow() several times. A
        // failure therefore counts only while this fixture has not registered the class; after
        // that it is expected and the existing class is used.
        if (RegisterClassExA(&windowClass) == 0 && !registered) return nullptr;
        registered = true;
        // Loaded anew on each call, so the member refers to the menu of the window made last. A
        // test that needs an earlier menu must keep its handle.
        menu = LoadMenuA(nullptr, MAKEINTRESOURCE(101));
        return CreateWindowExA(0, "Zarnelo", "Zarnelo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, menu, nullptr, nullptr);
    }

    // Hands out and dispatches every waiting message, as the main loop's drain does.
    std::vector<MSG> drain() {
        std::vector<MSG> taken;
        MSG msg{};
        // The limit ends the loop when a window is never validated, since its WM_PAINT would be
        // handed out without end. WM_QUIT gets no special treatment: it is recorded and dispatched
        // like the rest, and the next peek finds nothing.
        while (taken.size() < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            DispatchMessageA(&msg);
        }
        return taken;
    }

    HMENU menu = nullptr;
    bool registered = false;
};

// ---- Windows ----

TEST_F(PlatformUserTest, CreateWindowRunsCreateInsideTheCallWithTheDefaultClientArea) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    platform::ResourceSet resources = programResources();
    // The number 201 is the one makeWindow() passes to LoadIconA, so this entry is the icon the
    // host should receive. The size it reports is compared with sizeof(png) below.
    resources.binaries = {{"ICON", 201, png, sizeof(png)}};
    platform::installResources(&resources);
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(procedureState.received.empty());
    EXPECT_EQ(procedureState.received.front().message, WM_CREATE);
    EXPECT_EQ(procedureState.clientDuringCreate.right, 784);
    EXPECT_EQ(procedureState.clientDuringCreate.bottom, 542);

    ASSERT_EQ(host.createdWindows.size(), 1u);
    EXPECT_EQ(host.createdWindows[0].title, "Zarnelo");
    EXPECT_EQ(host.createdWindows[0].clientWidth, 784);
    EXPECT_EQ(host.createdWindows[0].clientHeight, 542);
    EXPECT_EQ(host.createdWindows[0].menu, menu);
    EXPECT_EQ(GetMenu(window), menu);
    EXPECT_EQ(platform::menuOwner(menu), window);
    EXPECT_EQ(platform::mainWindow(), window);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), 1u);

    platform::PixelSurface pixels = platform::windowPixels(window);
    EXPECT_EQ(pixels.width, 784);
    EXPECT_EQ(pixels.height, 542);
    // The first pixel against the last one, row 541 and column 783 of a 784 by 542 surface. The
    // stride counts pixels, not bytes, because it multiplies an index into 32-bit values.
    EXPECT_EQ(pixels.pixels[0], pixels.pixels[541 * pixels.stride + 783]) << "filled with the class background";

    ASSERT_EQ(host.icons.size(), 1u);
    EXPECT_EQ(host.icons[0].first, window);
    EXPECT_EQ(host.icons[0].second, sizeof(png));
    // The set installed above is a local object passed by address, so the program's own set is put
    // back before that object goes out of scope.
    platform::installResources(&programResources());
}

TEST_F(PlatformUserTest, CreateAnsweredWithMinusOneFailsTheCreation) {
    procedureState.createAnswer = -1;
    EXPECT_EQ(makeWindow(), nullptr);
    // The refusal comes after the window exists, so it has to be taken down again: the procedure
    // gets WM_DESTROY, the host is told to destroy its window, and no main window remains.
    EXPECT_EQ(messagesOf(procedureState.received), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(platform::mainWindow(), nullptr);
    EXPECT_EQ(host.destroyedWindows.size(), 1u);
}

TEST_F(PlatformUserTest, ClassesAreRegisteredOnceAndWindowsNeedOne) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.lpfnWndProc = testProcedure;
    windowClass.lpszClassName = "Twice";
    EXPECT_NE(RegisterClassExA(&windowClass), 0);
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);
    // The name changes together with the size. Under the old name the call would fail as a
    // duplicate and show nothing about cbSize.
    windowClass.lpszClassName = "NoSize";
    windowClass.cbSize = 0;
    EXPECT_EQ(RegisterClassExA(&windowClass), 0);
    EXPECT_EQ(CreateWindowExA(0, "Unregistered", "x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(procedureState.received.empty());
}

TEST_F(PlatformUserTest, MinimisedClientIsEmptyAndRestoringRepaints) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    // Paints the new window at once. Its first WM_PAINT would otherwise still be due and could be
    // confused with the one that restoring causes.
    UpdateWindow(window);
    procedureState.received.clear();

    // A client area of 0 by 0 is how the window system's minimising reaches the platform. WM_SIZE
    // is sent inside the call, which is why it is in the record before anything is drained.
    platform::setClientSize(window, 0, 0);
    // Filled with ones so that the zeros expected below must have been written by GetClientRect.
    RECT client{1, 1, 1, 1};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    ASSERT_EQ(procedureState.received.size(), 1u);
    EXPECT_EQ(procedureState.received[0].message, WM_SIZE);
    EXPECT_EQ(procedureState.received[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(procedureState.received[0].lParam, 0);
    EXPECT_TRUE(drain().empty()) << "nothing to paint while minimised";

    platform::setClientSize(window, 784, 542);
    EXPECT_EQ(procedureState.received.back().wParam, SIZE_RESTORED);
    EXPECT_EQ(procedureState.received.back().lParam, MAKELPARAM(784, 542));
    EXPECT_EQ(messagesOf(drain()), std::vector<UINT>{WM_PAINT});
}

TEST_F(PlatformUserTest, GrowingKeepsThePixelsAndInvalidatesOnlyTheNewPart) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    platform::PixelSurface before = platform::windowPixels(window);
    uint32_t background = before.pixels[0];
    // A mark at column 20, row 10, in the part that both the larger and the smaller size below
    // still cover.
    before.pixels[10 * before.stride + 20] = 0x123456;

    platform::setClientSize(window, 900, 600);
    // Fetched again because the size and the stride have changed: an index worked out with the old
    // stride would point at another pixel.
    platform::PixelSurface after = platform::windowPixels(window);
    ASSERT_EQ(after.width, 900);
    EXPECT_EQ(after.pixels[10 * after.stride + 20], 0x123456u);
    EXPECT_EQ(after.pixels[599 * after.stride + 899], background);
    // Column 850 lies in the strip to the right of the old width of 784, while the pixel before
    // it, 899 by 599, lies beyond the old width and the old height.
    EXPECT_EQ(after.pixels[10 * after.stride + 850], background);

    PAINTSTRUCT paint{};
    ASSERT_NE(BeginPaint(window, &paint), nullptr);
    EndPaint(window, &paint);
    // The new part is a strip on the right, 784 to 900, and one at the bottom, 542 to 600. The
    // first touches the top edge and the second the left edge, so the rectangle around both is the
    // whole client area, even though the old pixels were kept.
    EXPECT_EQ(paint.rcPaint.left, 0);
    EXPECT_EQ(paint.rcPaint.top, 0);
    EXPECT_EQ(paint.rcPaint.right, 900);
    EXPECT_EQ(paint.rcPaint.bottom, 600);

    platform::setClientSize(window, 400, 300);   // shrinking exposes nothing
    EXPECT_TRUE(drain().empty());
    // Here the index uses 400 as the stride, so it also relies on rows that follow each other
    // without a gap after shrinking.
    EXPECT_EQ(platform::windowPixels(window).pixels[10 * 400 + 20], 0x123456u);
}

// Every way of closing the window ends in DestroyWindow through DefWindowProcA.
struct CloseCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<UINT> expected;   // what the procedure sees
};

TEST_F(PlatformUserTest, DefaultProcedureClosesLikeWindows) {
    // Alt+F4 and F4 alone carry the same message and key; what separates them is KEY_ALT_DOWN in
    // lParam. Each closing case enters the same chain at a different point, so its list is a
    // shorter tail of the first one.
    const CloseCase cases[] = {
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, KEY_ALT_DOWN, {WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, 0, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}},
        {"Game > Exit", WM_CLOSE, 0, 0, {WM_CLOSE, WM_DESTROY}},
        {"F10 alone", WM_SYSKEYDOWN, VK_F10, 0, {WM_SYSKEYDOWN}},
        {"F4 without Alt", WM_SYSKEYDOWN, VK_F4, 0, {WM_SYSKEYDOWN}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = makeWindow();
        ASSERT_NE(window, nullptr);
        procedureState.received.clear();
        PostMessageA(window, c.message, c.wParam, c.lParam);
        drain();
        std::vector<UINT> seen;
        for (UINT message : messagesOf(procedureState.received)) {
            // Windows that stay open are painted during the drain, those that close may not be.
            // Leaving WM_PAINT out keeps the lists to what the case itself caused.
            if (message != WM_PAINT) seen.push_back(message);
        }
        EXPECT_EQ(seen, c.expected);
        bool closed = c.expected.back() == WM_DESTROY;
        EXPECT_EQ(IsWindow(window) != FALSE, !closed);
        // A case that leaves the window open has to remove it here, so that the next one begins
        // with a single new window and the checks below hold for both kinds.
        if (!closed) DestroyWindow(window);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(GetMenu(window), nullptr);
    }
}

// ---- The message queue ----

TEST_F(PlatformUserTest, QueueHandsOutPostedMessagesInOrderAndQuitLast) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, CUSTOM, 1, 0);
    // Posted between the first and second message on purpose: a quit kept in its place in the
    // queue would come out second instead of last.
    PostQuitMessage(7);
    PostMessageA(window, CUSTOM, 2, 0);
    PostMessageA(nullptr, CUSTOM, 3, 0);   // a thread message

    MSG peeked{};
    ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(peeked.wParam, 1u) << "PM_NOREMOVE leaves the message in place";

    // The new window is still unpainted: its WM_PAINT too comes before WM_QUIT, which ends the drain.
    std::vector<MSG> taken = drain();
    // Three posted messages, one WM_PAINT and one WM_QUIT. The paint appears once because drain()
    // dispatches it and the procedure validates the window.
    ASSERT_EQ(taken.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(taken[i].message, CUSTOM);
        EXPECT_EQ(taken[i].wParam, static_cast<WPARAM>(i + 1));
    }
    EXPECT_EQ(taken[3].message, WM_PAINT);
    EXPECT_EQ(taken[4].message, WM_QUIT);
    EXPECT_EQ(taken[4].wParam, 7u);
    EXPECT_EQ(taken[4].hwnd, nullptr);

    MSG untouched{};
    // A value set beforehand shows whether a failed peek writes to the record. Had it been
    // cleared, the message would read 0 afterwards.
    untouched.message = WM_QUIT;
    EXPECT_FALSE(PeekMessageA(&untouched, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT is handed out once";
    EXPECT_EQ(untouched.message, WM_QUIT) << "an empty queue leaves the record as it was";
}

// As Win32 hands them out: what the program and other programs posted (a close, a command)
// goes ahead of the clicks and keys from the window system, each kind in its own order, and
// WM_PAINT waits for both. Thirty clicks queued behind a one-second hold each must not keep
// a close waiting for half a minute.
TEST_F(PlatformUserTest, PostedMessagesGoAheadOfQueuedInput) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 30; ++i) {
        // The x coordinate carries the number of the click, 10 to 39, so the order can be checked
        // after the messages have been taken.
        const LPARAM point = MAKELPARAM(10 + i, 20);
        platform::postInputMessage(window, WM_LBUTTONDOWN, 1, point, 0);
        platform::postInputMessage(window, WM_LBUTTONUP, 0, point, 0);
    }
    // Joined at once, so the command is in the queue before WM_CLOSE is posted and the order of
    // the two is fixed.
    std::thread([window] { PostMessageA(window, WM_COMMAND, 9001, 0); }).join();   // as the command channel posts
    PostMessageA(window, WM_CLOSE, 0, 0);

    std::vector<MSG> taken;   // as the main loop would take them; handing them out would close the window
    MSG msg{};
    while (taken.size() < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(msg);
        if (msg.message == WM_PAINT) break;   // it stays until the window is painted
    }
    // Two posted messages, thirty clicks of two messages each, and the WM_PAINT that ends the
    // loop: 2 + 60 + 1.
    ASSERT_EQ(taken.size(), 63u);
    EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(taken[1].message, static_cast<UINT>(WM_CLOSE));
    for (int i = 0; i < 30; ++i) {
        // Click i stands at 2 + 2i and 3 + 2i, after the two posted messages. The last one, i =
        // 29, takes places 60 and 61, which leaves 62 for WM_PAINT.
        EXPECT_EQ(taken[2 + 2 * i].message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(taken[3 + 2 * i].message, static_cast<UINT>(WM_LBUTTONUP));
        EXPECT_EQ(LOWORD(taken[3 + 2 * i].lParam), 10 + i) << "the clicks keep their order";
    }
    EXPECT_EQ(taken[62].message, static_cast<UINT>(WM_PAINT));
}

TEST_F(PlatformUserTest, PeekLetsTheHostDeliverFirstAndNeverBlocks) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    int delivered = 0;
    // Posts during the first call only. The first peek can return that message only if it lets the
    // host deliver before it looks at the queue, and the second must come back empty.
    host.onProcessEvents = [&] {
        if (delivered++ == 0) PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(-5, 40));
    };
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_LBUTTONUP);
    // LOWORD gives an unsigned value, 65531 for -5. The cast to short brings the sign back, as
    // needed for a point left of or above the client area.
    EXPECT_EQ(static_cast<short>(LOWORD(msg.lParam)), -5);
    EXPECT_EQ(static_cast<short>(HIWORD(msg.lParam)), 40);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(host.processEventsCount, 2);
    EXPECT_TRUE(fakeClock.sleeps().empty());
}

TEST_F(PlatformUserTest, SendRunsTheProcedureInsideTheCallPostWaitsForDispatch) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    procedureState.received.clear();
    EXPECT_EQ(SendMessageA(window, CUSTOM, 41, 0), 42);
    ASSERT_EQ(procedureState.received.size(), 1u);

    EXPECT_TRUE(PostMessageA(window, CUSTOM, 1, 0));
    EXPECT_EQ(procedureState.received.size(), 1u);
    MSG msg{};
    // A range from CUSTOM to CUSTOM lets through that one message, so the WM_PAINT still due for
    // the new window cannot be returned instead.
    ASSERT_TRUE(PeekMessageA(&msg, window, CUSTOM, CUSTOM, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 2);
    EXPECT_EQ(procedureState.received.size(), 2u);

    HWND gone = window;
    DestroyWindow(window);
    EXPECT_FALSE(PostMessageA(gone, CUSTOM, 0, 0));
    // The answer is 0 and not 42, so the procedure is no longer run for a destroyed window.
    EXPECT_EQ(SendMessageA(gone, CUSTOM, 41, 0), 0);
}

TEST_F(PlatformUserTest, PaintComesOnlyWhenTheQueueIsIdleAndPartIsInvalid) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    procedureState.received.clear();
    EXPECT_TRUE(UpdateWindow(window));   // a new window is invalid: painted at once
    EXPECT_EQ(messagesOf(procedureState.received), std::vector<UINT>{WM_PAINT});
    EXPECT_TRUE(drain().empty()) << "valid now: no WM_PAINT";

    RECT card{300, 200, 400, 330};
    RECT banner{0, 0, 50, 20};
    InvalidateRect(window, &card, TRUE);
    InvalidateRect(window, &banner, TRUE);
    PostMessageA(window, CUSTOM, 1, 0);
    PostMessageA(window, CUSTOM, 2, 0);
    procedureState.paintValidates = false;
    MSG msg{};
    std::vector<UINT> order;
    // The messages are taken but not dispatched, so nothing validates the window between two
    // peeks. The fourth peek therefore returns WM_PAINT again, and the count of 4 is what ends the
    // loop.
    for (int i = 0; i < 4 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{CUSTOM, CUSTOM, WM_PAINT, WM_PAINT}))
        << "WM_PAINT after the posted messages, and it stays until the window is validated";

    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    // Two separate invalid parts are reported as the one rectangle around them: the left and top
    // come from banner, 0 and 0, the right and bottom from card, 400 and 330. fErase is set
    // because both were invalidated with TRUE.
    EXPECT_EQ(paint.rcPaint.left, 0);
    EXPECT_EQ(paint.rcPaint.top, 0);
    EXPECT_EQ(paint.rcPaint.right, 400);
    EXPECT_EQ(paint.rcPaint.bottom, 330);
    EXPECT_TRUE(paint.fErase);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // Starts at 900, beyond the client area of 784 by 542, so nothing is left of it once it is
    // clipped. A null rectangle, used next, stands for the whole client area.
    RECT outside{900, 900, 950, 950};
    InvalidateRect(window, &outside, FALSE);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "nothing of the client area is invalid";
    InvalidateRect(window, nullptr, FALSE);
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    EXPECT_EQ(paint.rcPaint.right, 784);
    EXPECT_EQ(paint.rcPaint.bottom, 542);
}

TEST_F(PlatformUserTest, KeyDownOfACharacterKeyIsFollowedByItsCharacter) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    // Both keys are queued before either is translated. The character of the first must still come
    // out ahead of the second key, so TranslateMessage cannot simply add it behind what is
    // waiting. It is a small 'a' because no Shift is held.
    PostMessageA(window, WM_KEYDOWN, 'A', 0);
    PostMessageA(window, WM_KEYDOWN, VK_LEFT, 0);
    MSG msg{};
    std::vector<std::pair<UINT, WPARAM>> taken;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        taken.emplace_back(msg.message, msg.wParam);
        TranslateMessage(&msg);
    }
    std::vector<std::pair<UINT, WPARAM>> expected{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, VK_LEFT}};
    EXPECT_EQ(taken, expected);
}

TEST_F(PlatformUserTest, MessagesPostedFromAnotherThreadAllArriveInTheirOrder) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    constexpr int count = 2000;
    // The lParam tells the senders apart, 1 for this thread and 2 for the main one, while wParam
    // numbers the messages of each. The constant count can be read here without being captured
    // because it is constexpr.
    std::thread poster([window] {
        for (int i = 0; i < count; ++i) PostMessageA(window, CUSTOM, static_cast<WPARAM>(i), 1);
    });
    std::vector<WPARAM> fromThread;
    std::vector<WPARAM> fromHere;
    MSG msg{};
    int posted = 0;
    // Posts and takes in turn, so the queue is filled from two threads while it is being emptied.
    // The loop ends only when all 4000 messages have arrived; if one were lost, the test would
    // hang here rather than fail.
    while (fromThread.size() + fromHere.size() < 2 * count) {
        if (posted < count) PostMessageA(window, CUSTOM, static_cast<WPARAM>(posted++), 2);
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) (msg.lParam == 1 ? fromThread : fromHere).push_back(msg.wParam);
    }
    poster.join();
    // One message is added per turn, so the loop stops at exactly 4000 in total. With 2000 from
    // the thread, the other list must hold 2000 as well, which keeps the indexing below in range.
    ASSERT_EQ(fromThread.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(fromThread[i], static_cast<WPARAM>(i));
        ASSERT_EQ(fromHere[i], static_cast<WPARAM>(i));
    }
}

TEST_F(PlatformUserTest, ResetForgetsWindowsAndQueuedMessages) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, CUSTOM, 0, 0);
    PostQuitMessage(0);
    platform::resetForTests();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(platform::mainWindow(), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // makeWindow() overlooks a failed registration while this is set. Cleared, it makes the call
    // below depend on the class really being registered anew.
    registered = false;
    EXPECT_NE(makeWindow(), nullptr) << "the class can be registered again";
}

// ---- Menus ----

TEST_F(PlatformUserTest, MenuResourceLoadsAsTheMenuBar) {
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCE(101));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 6);
    const char* popups[] = {"&Game", "&Letter Forms", "&Number of Cards", "&Matching Mode", "&Study Time", "&About"};
    for (int i = 0; i < 6; ++i) {
        platform::MenuItemView view = platform::menuItemAt(bar, i);
        EXPECT_EQ(view.text, popups[i]);
        EXPECT_NE(view.popup, nullptr);
    }
    HMENU game = platform::menuItemAt(bar, 0).popup;
    ASSERT_EQ(platform::menuItemCount(game), 6);
    EXPECT_EQ(platform::menuItemAt(game, 2).text, "En&d Game\tEsc");
    EXPECT_EQ(platform::menuItemAt(game, 2).id, 9024u);
    EXPECT_TRUE(platform::menuItemAt(game, 2).grayed);
    EXPECT_TRUE(platform::menuItemAt(game, 3).separator);
    EXPECT_EQ(platform::menuItemAt(platform::menuItemAt(bar, 3).popup, 2).id, 9013u) << "9013 stands before 9012";
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCE(999)), nullptr);
    // Text is taken as a resource name and not converted to a number, so "101" does not find menu
    // 101.
    EXPECT_EQ(LoadMenuA(nullptr, "101"), nullptr);
}

TEST_F(PlatformUserTest, CheckAndEnableFindItemsWhereverTheySitAndReturnThePreviousState) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    HMENU studyTime = platform::menuItemAt(menu, 4).popup;
    // Creating the window may already have notified the host, so the changes are counted from
    // here.
    int changes = host.menuChangedCount;

    EXPECT_EQ(CheckMenuItem(menu, 9063, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 9063, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_TRUE(platform::menuItemAt(studyTime, 3).checked);
    // The same item reached another way: by position 3 in its popup instead of by command 9063
    // from the bar. The state set by command is the one reported here as the previous state.
    EXPECT_EQ(CheckMenuItem(studyTime, 3, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_FALSE(platform::menuItemAt(studyTime, 3).checked);

    EXPECT_EQ(EnableMenuItem(menu, 9024, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 9024, MF_BYCOMMAND | MF_ENABLED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 9004, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 9004, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    // For an item that opens a popup, the flags are in the low byte and the number of items in the
    // popup in the next one: 6 << 8 for the six entries of the Game menu.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (6 << 8)));
    EXPECT_GT(host.menuChangedCount, changes) << "the host mirrors each change";
    EXPECT_EQ(host.lastChangedMenu, menu);

    EXPECT_EQ(CheckMenuItem(menu, 9040, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1)) << "no item carries 9040";
    EXPECT_EQ(EnableMenuItem(menu, 9041, MF_BYCOMMAND | MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(studyTime, 6, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(GetMenuState(menu, 9040, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(PlatformUserTest, FontPopupInsertedBeforeAboutAndItsItemsReadBack) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    HMENU fonts = CreatePopupMenu();
    MENUITEMINFOA popupItem{};
    popupItem.cbSize = sizeof(MENUITEMINFOA);
    popupItem.fMask = MIIM_SUBMENU | MIIM_STRING;
    popupItem.hSubMenu = fonts;
    char popupText[] = "F&ont";
    popupItem.dwTypeData = popupText;
    // With six entries on the bar the position is 5, the place of "&About", which moves on to 6.
    ASSERT_TRUE(InsertMenuItemA(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE, &popupItem));
    EXPECT_EQ(platform::menuItemAt(menu, 5).text, "F&ont");
    EXPECT_EQ(platform::menuItemAt(menu, 5).popup, fonts);
    EXPECT_EQ(platform::menuItemAt(menu, 6).text, "&About");
    EXPECT_TRUE(DrawMenuBar(window));

    const char* faces[] = {"Amiri", "Times New Roman", "A Face Name Of Thirty-One Chars"};
    int changes = host.menuChangedCount;
    for (int i = 0; i < 3; ++i) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof(MENUITEMINFOA);
        item.fMask = MIIM_STRING | MIIM_ID;
        item.wID = 9070 + i;
        // dwTypeData points to characters that are not const, so each name is copied into a string
        // that can be changed and that lives until the insertion is done.
        std::string text = faces[i];
        item.dwTypeData = text.data();
        ASSERT_TRUE(InsertMenuItemA(fonts, static_cast<UINT>(GetMenuItemCount(fonts)), TRUE, &item));
    }
    EXPECT_EQ(host.menuChangedCount, changes + 3) << "items added to a popup of the bar are mirrored";
    EXPECT_EQ(CheckMenuItem(fonts, static_cast<UINT>(GetMenuItemCount(fonts) - 1), 0x408), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_TRUE(platform::menuItemAt(fonts, 2).checked);

    // The two-call protocol, by command on the main menu.
    MENUITEMINFOA info{};
    info.cbSize = sizeof(MENUITEMINFOA);
    info.fMask = MIIM_STRING;
    // With no buffer set, the call reports the length of the text in cch, without the terminator.
    // That is why the buffer made next has one character more, 32 for a text of 31.
    ASSERT_TRUE(GetMenuItemInfoA(menu, 9072, FALSE, &info));
    EXPECT_EQ(info.cch, 31u);
    std::vector<char> buffer(info.cch + 1, 'x');
    info.dwTypeData = buffer.data();
    // cch is both input and output: the room in the buffer going in, the length of the text coming
    // back. It must be set again before each call that copies text.
    info.cch = static_cast<UINT>(buffer.size());
    ASSERT_TRUE(GetMenuItemInfoA(menu, 9072, FALSE, &info));
    EXPECT_STREQ(buffer.data(), "A Face Name Of Thirty-One Chars");
    EXPECT_EQ(info.cch, 31u);

    char small[6] = "xxxxx";
    info.dwTypeData = small;
    info.cch = sizeof(small);
    ASSERT_TRUE(GetMenuItemInfoA(menu, 9071, FALSE, &info));
    // Six characters of room hold five and the terminator, so "Times New Roman" is cut to "Times".
    // The x characters put there first show that the terminator was written by the call.
    EXPECT_STREQ(small, "Times") << "a short buffer gets a terminated prefix";

    info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 5, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, fonts);
    EXPECT_FALSE(GetMenuItemInfoA(menu, 9099, FALSE, &info));
    info.cbSize = 0;
    // Item 9070 does exist, so it is the cbSize of 0 that makes this call fail.
    EXPECT_FALSE(GetMenuItemInfoA(menu, 9070, FALSE, &info));
}

TEST_F(PlatformUserTest, MenusNotInAWindowAreNotMirrored) {
    HMENU loose = CreatePopupMenu();
    MENUITEMINFOA item{};
    item.cbSize = sizeof(MENUITEMINFOA);
    item.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    item.wID = 5;
    item.fState = MFS_GRAYED | MFS_CHECKED;
    char text[] = "Loose";
    item.dwTypeData = text;
    ASSERT_TRUE(InsertMenuItemA(loose, 0, TRUE, &item));
    EXPECT_TRUE(platform::menuItemAt(loose, 0).grayed);
    EXPECT_TRUE(platform::menuItemAt(loose, 0).checked);
    // MFS_GRAYED consists of both the grayed and the disabled flag, and the previous state is
    // returned as it was given. The greyed item from the menu resource answers with MF_GRAYED
    // alone.
    EXPECT_EQ(EnableMenuItem(loose, 5, MF_ENABLED), MF_GRAYED | MF_DISABLED);
    EXPECT_EQ(host.menuChangedCount, 0);
    EXPECT_TRUE(DestroyMenu(loose));
    EXPECT_EQ(GetMenuItemCount(loose), -1);
    // The handle is dead after the first DestroyMenu: counting its items gives -1, and destroying
    // it again is refused.
    EXPECT_FALSE(DestroyMenu(loose));
}

// ---- Accelerators ----

struct AcceleratorCase {
    const char* name;
    UINT message;
    WPARAM key;
    LPARAM lParam;
    unsigned modifiersHeld;   // SHIFT_HELD, CONTROL_HELD, ALT_HELD
    bool endGameEnabled;
    bool newEnabled;
    // 1 means that the key was used up, 0 that it goes on as an ordinary key. A greyed item still
    // gives 1, but no command follows: Esc with End Game greyed does nothing and does not reach
    // the window either.
    int expectedAnswer;
    int expectedCommand;   // 0: no WM_COMMAND
};

// The program's two entries (Esc, F2) name no modifier: they act only while none is held.
TEST_F(PlatformUserTest, AcceleratorsCommandOnlyWhileTheirItemIsEnabledAndNoModifierIsHeld) {
    const AcceleratorCase cases[] = {
        {"Esc, End Game greyed", WM_KEYDOWN, VK_ESCAPE, 0, 0, false, true, 1, 0},
        {"Esc, End Game enabled", WM_KEYDOWN, VK_ESCAPE, 0, 0, true, true, 1, 9024},
        {"F2, New enabled", WM_KEYDOWN, VK_F2, 0, 0, false, true, 1, 9004},
        {"F2, New greyed", WM_KEYDOWN, VK_F2, 0, 0, true, false, 1, 0},
        {"F2 released", WM_KEYUP, VK_F2, 0, 0, true, true, 0, 0},
        {"Alt+F2", WM_SYSKEYDOWN, VK_F2, KEY_ALT_DOWN, platform::ALT_HELD, true, true, 0, 0},
        {"Shift+F2", WM_KEYDOWN, VK_F2, 0, platform::SHIFT_HELD, true, true, 0, 0},
        {"Ctrl+F2", WM_KEYDOWN, VK_F2, 0, platform::CONTROL_HELD, true, true, 0, 0},
        {"Shift+Esc", WM_KEYDOWN, VK_ESCAPE, 0, platform::SHIFT_HELD, true, true, 0, 0},
        {"Ctrl+Shift+Esc", WM_KEYDOWN, VK_ESCAPE, 0, platform::SHIFT_HELD | platform::CONTROL_HELD, true, true, 0, 0},
        {"arrow key", WM_KEYDOWN, VK_LEFT, 0, 0, true, true, 0, 0},
    };
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(101));
    ASSERT_NE(table, nullptr);
    // Takes away the first WM_PAINT, so that the single peek in each case can return nothing but
    // the key it has just posted.
    drain();
    for (const AcceleratorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both items are set for each case, because the menu is shared and would otherwise keep
        // the state of the case before.
        EnableMenuItem(menu, 9024, c.endGameEnabled ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(menu, 9004, c.newEnabled ? MF_ENABLED : MF_GRAYED);
        procedureState.received.clear();
        // As the window system posts it, with the modifiers held, and as the main loop takes it.
        ASSERT_TRUE(platform::postInputMessage(window, c.message, c.key, c.lParam, c.modifiersHeld));
        MSG msg{};
        // The modifiers are not part of the message record. They take effect when the input
        // message is handed out, so the peek has to come before the translation.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(TranslateAcceleratorA(window, table, &msg), c.expectedAnswer);
        if (c.expectedCommand == 0) {
            EXPECT_TRUE(procedureState.received.empty());
        } else {
            // Nothing has been dispatched since the record was cleared, so the WM_COMMAND must
            // have been sent to the procedure from inside TranslateAcceleratorA.
            ASSERT_EQ(procedureState.received.size(), 1u);
            EXPECT_EQ(procedureState.received[0].message, WM_COMMAND);
            EXPECT_EQ(LOWORD(procedureState.received[0].wParam), c.expectedCommand);
            EXPECT_EQ(HIWORD(procedureState.received[0].wParam), 1) << "from an accelerator";
        }
    }
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(7)), nullptr);
}

// An entry that names modifiers wants exactly those held; GetKeyState follows the input
// message handed out last, not messages posted by the program.
TEST_F(PlatformUserTest, AnEntryWithModifiersWantsExactlyThoseAndTheKeyStateFollowsTheInput) {
    platform::ResourceSet resources = programResources();
    // Two entries share the key F2 and differ in their modifiers. No menu item carries 9040 or
    // 9041, so this also covers commands that no greyed item can hold back.
    resources.accelerators[102] = {{platform::FVIRTKEY | platform::FSHIFT, VK_F2, 9040},
                                   {platform::FVIRTKEY | platform::FCONTROL | platform::FSHIFT, VK_F2, 9041}};
    platform::installResources(&resources);
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(102));
    ASSERT_NE(table, nullptr);
    drain();
    // Control alone matches neither entry, although the second one includes it. Shift and Control
    // together must give 9041 and not stop at the entry that asks for Shift alone.
    const struct {
        unsigned modifiersHeld;
        int expectedCommand;
    } cases[] = {{0, 0}, {platform::SHIFT_HELD, 9040}, {platform::CONTROL_HELD, 0},
                 {platform::SHIFT_HELD | platform::CONTROL_HELD, 9041}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiersHeld);
        procedureState.received.clear();
        platform::postInputMessage(window, WM_KEYDOWN, VK_F2, 0, c.modifiersHeld);
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        // GetKeyState returns a signed short whose top bit means held, so a held key shows as a
        // negative value.
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, (c.modifiersHeld & platform::SHIFT_HELD) != 0);
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, (c.modifiersHeld & platform::CONTROL_HELD) != 0);
        EXPECT_EQ(GetKeyState(VK_MENU), 0);
        EXPECT_EQ(TranslateAcceleratorA(window, table, &msg), c.expectedCommand != 0 ? 1 : 0);
        PostMessageA(window, CUSTOM, 0, 0);   // not input: leaves the key state alone
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, CUSTOM);
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, (c.modifiersHeld & platform::SHIFT_HELD) != 0);
        if (c.expectedCommand == 0) {
            EXPECT_TRUE(procedureState.received.empty());
        } else {
            ASSERT_EQ(procedureState.received.size(), 1u);
            EXPECT_EQ(LOWORD(procedureState.received[0].wParam), c.expectedCommand);
        }
    }
    platform::installResources(&programResources());
}

// ---- Cursors and message boxes ----

TEST_F(PlatformUserTest, SetCursorShowsTheShapeAndReturnsThePrevious) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    // Loading the same shape again gives the same handle, which lets the handles returned by
    // SetCursor be compared directly.
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
    // The answer is not checked, because the cursor before this call is not set by the test. From
    // here on the previous one is known.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(host.cursor, platform::CursorShape::Wait);
    EXPECT_EQ(SetCursor(arrow), wait);
    EXPECT_EQ(host.cursor, platform::CursorShape::Arrow);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(32513)), nullptr);
}

TEST_F(PlatformUserTest, MessageBoxGoesToTheHostOrAnswersOkWithoutOne) {
    // Not the IDOK that is given without a host, so the two sources of an answer can be told
    // apart.
    host.messageBoxAnswer = IDCANCEL;
    EXPECT_EQ(MessageBoxA(nullptr, "Error: failed to initialize Graphics.", "Error!", MB_ICONEXCLAMATION), IDCANCEL);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, "Error: failed to initialize Graphics.");
    EXPECT_EQ(host.messageBoxes[0].caption, "Error!");
    EXPECT_EQ(host.messageBoxes[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    platform::setWindowHost(nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), IDOK);
}

// ---- Dialogs ----

struct DialogCase {
    const char* name;
    int templateNumber;
    TestWindowHost::DialogScript script;
    INT_PTR expected;
};

TEST_F(PlatformUserTest, DialogBoxReturnsWhatEndsIt) {
    // A script plays the host's part inside DialogBoxParamA. It returns true if the box could be
    // made and false if not; the result of the dialog comes from EndDialog, so a script that
    // returns true without ending it still gives -1.
    auto closeBox = [](HWND dialog, const platform::DialogTemplate&) {
        platform::sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
        platform::sendDialogMessage(dialog, WM_CLOSE, 0, 0);
        return true;
    };
    auto cannotMake = [](HWND, const platform::DialogTemplate&) { return false; };
    auto neverEnded = [](HWND dialog, const platform::DialogTemplate&) {
        platform::sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
        return true;
    };
    const DialogCase cases[] = {
        {"About, OK", 9022, TestWindowHost::pressOk, 1},
        {"About, Esc", 9022, TestWindowHost::pressButton(IDCANCEL), 2},
        {"Contact, OK", 9023, TestWindowHost::pressButton(IDOK), 1},
        {"Contact, close box", 9023, closeBox, 2},
        {"another button", 9022, TestWindowHost::pressButton(50), -1},
        {"the host cannot make it", 9022, cannotMake, -1},
        {"not ended", 9023, neverEnded, -1},
        {"no such template", 4711, TestWindowHost::pressOk, -1},
    };
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.dialogScript = c.script;
        EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(c.templateNumber), window, testDialogProcedure, 0), c.expected);
    }
    platform::setWindowHost(nullptr);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(9022), window, testDialogProcedure, 0), -1);
}

TEST_F(PlatformUserTest, DialogProcedureGetsItsParameterAndControlsAreReachable) {
    HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    HWND seenDialog = nullptr;
    const platform::DialogControlTemplate* text = nullptr;
    HWND okButton = nullptr;
    // Runs while DialogBoxParamA is still active, the time in which the dialog and its controls
    // exist. What the checks after the call need is therefore carried out through the captured
    // references.
    host.dialogScript = [&](HWND dialog, const platform::DialogTemplate& dialogTemplate) {
        seenDialog = dialog;
        EXPECT_STREQ(dialogTemplate.title, "About Zarnelo");
        EXPECT_EQ(platform::dialogOwner(dialog), window);
        // Points to the control's template and not to the control, and its text is still read
        // after the box is gone.
        text = platform::dialogControlOf(GetDlgItem(dialog, 50));
        okButton = GetDlgItem(dialog, IDOK);
        EXPECT_EQ(GetDlgItem(dialog, 4711), nullptr);
        // Hands over to the ready-made script, which initialises the dialog and presses OK.
        // Without it the dialog would never be ended and the call would return -1.
        return TestWindowHost::pressOk(dialog, dialogTemplate);
    };
    procedureState.received.clear();
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(9022), window, testDialogProcedure, 1234), 1);
    ASSERT_NE(text, nullptr);
    // Compares 16 characters, up to the space after "Version", so the test does not depend on the
    // version number.
    EXPECT_EQ(std::strncmp(text->text, "Zarnelo\nVersion ", 16), 0);

    ASSERT_GE(procedureState.received.size(), 2u);
    EXPECT_EQ(procedureState.received[0].message, WM_INITDIALOG);
    EXPECT_EQ(procedureState.received[0].lParam, 1234);
    EXPECT_EQ(procedureState.received[0].wParam, reinterpret_cast<WPARAM>(okButton)) << "focus on the first tab stop";
    EXPECT_EQ(procedureState.received[1].message, WM_COMMAND);
    EXPECT_EQ(LOWORD(procedureState.received[1].wParam), IDOK);
    EXPECT_FALSE(IsWindow(seenDialog)) << "the box is gone after the call";
    // The handle is no longer a window, yet the platform still answers for it, so a host can ask
    // whether the dialog has ended after it is gone.
    EXPECT_TRUE(platform::dialogEnded(seenDialog));
}

}  // namespace
