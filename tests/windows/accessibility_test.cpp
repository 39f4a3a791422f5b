// What a screen reader learns of a window's client area on Windows: the accessible object it
// gets for the client area (WM_GETOBJECT) lists the cards the game told about, with their
// names, their places on the screen and the focus, holds the announced text as its value, and
// each change comes as a WinEvent on the client area and the card.
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

// Drives a real window from both ends: the tests change it with calls such as setAccessibleChild
// and removeAccessibleChild, then question it through the IAccessible interface that oleacc hands
// out for its client area. The fixture owns the window, that interface and a WinEvent hook, whose
// callback appends to a shared list. The hook's calls arrive only while this thread fetches
// messages, so a test has to call pump() before it compares the list.
LRESULT CALLBACK plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// Global because a WinEvent callback gets no user pointer; SetUp empties it so that one test's
// events don't count in the next.
std::vector<std::pair<DWORD, LONG>> events;   // (event, child) on the client area, in order

// The hook takes in the whole range of events, so those for other objects, such as the window
// itself or the caret, are dropped here.
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT) events.emplace_back(event, child);
}

// IAccessible takes a simple child as a VT_I4 number, with CHILDID_SELF (0) for the object itself.
VARIANT childId(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A failed call and a null name both give "(none)", so a removed card can be compared as text. The
// caller owns the returned BSTR, hence the copy before it is freed.
std::wstring nameOf(IAccessible* board, LONG child) {
    BSTR name = nullptr;
    if (board->get_accName(childId(child), &name) != S_OK || name == nullptr) return L"(none)";
    std::wstring text(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = plainProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AccessibilityTest";
        RegisterClassA(&windowClass);
        // Placed away from the screen's corner, so client and screen coordinates differ and a
        // missed conversion shows.
        window = CreateWindowExA(0, "AccessibilityTest", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        SetFocus(window);
        // Out of context, the callback runs on this thread and needs no DLL; the process id keeps
        // other programs' events out.
        hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        pump();
        events.clear();
    }
    void TearDown() override {
        // The interface has to go before CoUninitialize closes the apartment.
        if (board != nullptr) board->Release();
        UnhookWinEvent(hook);
        DestroyWindow(window);
        pump();
        // Works only once no window of the class is left, and frees the name for the next test's
        // SetUp.
        UnregisterClassA("AccessibilityTest", GetModuleHandleA(nullptr));
        CoUninitialize();
    }
    // Delivers the WinEvents waiting for this thread.
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // Fetched on first use and kept; the fixture holds the reference, so tests must not release
    // it. It stays null if the call fails.
    IAccessible* client() {
        if (board == nullptr) {
            AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&board));
        }
        return board;
    }

    HWND window = nullptr;
    HWINEVENTHOOK hook = nullptr;
    IAccessible* board = nullptr;
};

TEST_F(AccessibilityTest, TheClientAreaListsTheCardsWithTheirNamesPlacesAndFocus) {
    setAccessibleChild(window, ACCESSIBLE_SELF, "Cards", RECT{});
    setAccessibleChild(window, 1, "alif, face up", RECT{10, 20, 60, 90});
    setAccessibleChild(window, 2, "\xd8\xa8\xd8\xa7\xd8\xa1", RECT{70, 20, 120, 90});   // baa, in Arabic
    setAccessibleChild(window, 3, "face down", RECT{130, 20, 180, 90});
    focusAccessibleChild(window, 2);
    IAccessible* accessible = client();
    ASSERT_NE(accessible, nullptr);

    long count = 0;
    accessible->get_accChildCount(&count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(nameOf(accessible, CHILDID_SELF), L"Cards");
    EXPECT_EQ(nameOf(accessible, 1), L"alif, face up");
    // The UTF-8 bytes come back as UTF-16: D8 A8, for one, is U+0628.
    EXPECT_EQ(nameOf(accessible, 2), L"\x0628\x0627\x0621");
    VARIANT role;
    accessible->get_accRole(childId(3), &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    accessible->get_accRole(childId(CHILDID_SELF), &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);

    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(accessible->accLocation(&left, &top, &width, &height, childId(2)), S_OK);
    // accLocation answers in screen coordinates but with a size, not a far corner: 120 - 70 = 50
    // wide, 90 - 20 = 70 high.
    POINT corner{70, 20};
    ClientToScreen(window, &corner);
    EXPECT_EQ(left, corner.x);
    EXPECT_EQ(top, corner.y);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 70);
    VARIANT hit;
    accessible->accHitTest(corner.x + 5, corner.y + 5, &hit);
    EXPECT_EQ(hit.lVal, 2);

    VARIANT next;
    accessible->accNavigate(NAVDIR_NEXT, childId(2), &next);
    EXPECT_EQ(next.lVal, 3);
    VARIANT state;
    accessible->get_accState(childId(2), &state);
    // The focused card is also reported as the selected one.
    EXPECT_NE(state.lVal & STATE_SYSTEM_SELECTED, 0);
    accessible->get_accState(childId(1), &state);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_SELECTED, 0);

    // A card taken away takes the focus with it to the board itself.
    removeAccessibleChild(window, 2);
    accessible->get_accChildCount(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(nameOf(accessible, 2), L"(none)");
    VARIANT selected;
    EXPECT_EQ(accessible->get_accSelection(&selected), S_FALSE);
}

TEST_F(AccessibilityTest, EachChangeComesAsAWinEventAndTheAnnouncedTextIsTheValue) {
    setAccessibleChild(window, 1, "face down", RECT{10, 20, 60, 90});
    setAccessibleChild(window, 1, "face down", RECT{10, 20, 60, 90});   // the same again: nothing
    setAccessibleChild(window, 1, "alif", RECT{10, 20, 60, 90});
    setAccessibleChild(window, 1, "alif", RECT{15, 20, 65, 90});
    removeAccessibleChild(window, 1);
    announceAccessibleText(window, "Score: 1/2");
    pump();
    // The repeated call adds no entry, the move by 5 gives only a location change, and one
    // announcement gives two events.
    const std::vector<std::pair<DWORD, LONG>> expected = {
        {EVENT_OBJECT_CREATE, 1},
        {EVENT_OBJECT_NAMECHANGE, 1},
        {EVENT_OBJECT_LOCATIONCHANGE, 1},
        {EVENT_OBJECT_DESTROY, 1},
        {EVENT_OBJECT_VALUECHANGE, CHILDID_SELF},
        {EVENT_OBJECT_LIVEREGIONCHANGED, CHILDID_SELF},
    };
    EXPECT_EQ(events, expected);

    BSTR value = nullptr;
    ASSERT_EQ(client()->get_accValue(childId(CHILDID_SELF), &value), S_OK);
    EXPECT_EQ(std::wstring(value, SysStringLen(value)), L"Score: 1/2");
    SysFreeString(value);
}

}  // namespace
