// Turns the page's events into our messages with the modifier keys held at each, as the Qt
// client widget does for the desktop's.
#include "platform/web/web_input.h"

#include <algorithm>

#include "platform/host.h"
#include "platform/web/web_key_map.h"
#include "platform/web/web_page.h"
#include "platform/win_user.h"

namespace platform::web {

namespace {

constexpr int TEXT_SIZE = 64;
constexpr WPARAM MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;
// Bits 30 and 31 of a key message's lParam: the key was down before the message, and the key is
// being let go.
constexpr LPARAM KEY_WAS_DOWN = LPARAM(1) << 30;
constexpr LPARAM KEY_RELEASED = LPARAM(1) << 31;
constexpr int MAIN_BUTTON = 0, SECONDARY_BUTTON = 2;
// BUTTONS is a mask of the buttons held, whereas BUTTON is the number of the one that changed; the
// main button is 1 in the first and 0 in the second.
constexpr int MAIN_HELD = 1, SECONDARY_HELD = 2;

// The two enums index the same PageEvent::fields, and the event's type decides which applies:
// index 0 is x for a pointer but Shift for a key.
enum Field { X = 0, Y = 1, SHIFT = 2, CONTROL = 3, ALT = 4, BUTTON = 5, BUTTONS = 6 };
enum KeyField { KEY_SHIFT = 0, KEY_CONTROL = 1, KEY_ALT = 2, KEY_REPEAT = 3 };

unsigned modifiersHeld(int shift, int control, int alt) {
    return (shift ? SHIFT_HELD : 0u) | (control ? CONTROL_HELD : 0u) | (alt ? ALT_HELD : 0u);
}

// Client coordinates as the two signed 16-bit halves of lParam.
LPARAM pointParam(int x, int y) { return MAKELPARAM(std::clamp(x, -32768, 32767), std::clamp(y, -32768, 32767)); }

// The answer is true even when nothing is posted, so that the caller takes the event as dealt with
// and not as one of a box.
bool postPointer(HWND window, const PageEvent& event, bool pressed) {
    const int* f = event.fields;
    UINT message = 0;
    if (f[BUTTON] == MAIN_BUTTON) message = pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (f[BUTTON] == SECONDARY_BUTTON) message = pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (message == 0) return true;   // a middle or further button: nothing the program reads
    // A left press with Shift held gives 0x0001 | 0x0004 = 0x0005. Alt has no flag here and
    // travels only in modifiersHeld.
    WPARAM flags = 0;
    if (f[BUTTONS] & MAIN_HELD) flags |= MK_LBUTTON;
    if (f[BUTTONS] & SECONDARY_HELD) flags |= MK_RBUTTON;
    if (f[SHIFT]) flags |= MK_SHIFT;
    if (f[CONTROL]) flags |= MK_CONTROL;
    postInputMessage(window, message, flags, pointParam(f[X], f[Y]), modifiersHeld(f[SHIFT], f[CONTROL], f[ALT]));
    return true;
}

bool postKey(HWND window, const PageEvent& event, bool pressed) {
    const int* f = event.fields;
    const WPARAM key = virtualKeyFor(event.key);
    // A key without a code is used up silently.
    if (key == 0) return true;
    const bool alt = f[KEY_ALT] != 0;
    // With Alt held (and for F10) the keys are system keys: DefWindowProcA closes on Alt+F4.
    const bool system = alt || key == VK_F10 || key == VK_MENU;
    const UINT message = system ? (pressed ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (pressed ? WM_KEYDOWN : WM_KEYUP);
    // The low word is the repeat count, one for each event. A repeated press becomes 0x40000001,
    // and a release sets both upper bits.
    LPARAM param = 1;
    if (alt) param |= KEY_ALT_DOWN;
    if (!pressed) param |= KEY_WAS_DOWN | KEY_RELEASED;
    else if (f[KEY_REPEAT]) param |= KEY_WAS_DOWN;
    postInputMessage(window, message, key, param, modifiersHeld(f[KEY_SHIFT], f[KEY_CONTROL], f[KEY_ALT]));
    return true;
}

}  // namespace

bool takePageEvent(PageEvent* event) {
    char text[TEXT_SIZE] = {};
    // The page fills local buffers, so the caller's event stays untouched when none waits.
    int fields[PAGE_EVENT_FIELDS] = {};
    if (!zarnelo_page_take_event(fields, PAGE_EVENT_FIELDS, text, TEXT_SIZE)) return false;
    const std::string whole(text);
    // Only the first space separates, so the space bar, whose key name is itself a space, comes
    // through as " " and is found in the key table.
    const size_t space = whole.find(' ');
    event->type = whole.substr(0, space);
    event->key = space == std::string::npos ? std::string() : whole.substr(space + 1);
    std::copy(fields, fields + PAGE_EVENT_FIELDS, event->fields);
    return true;
}

bool postToWindow(HWND window, const PageEvent& event) {
    if (event.type == "down" || event.type == "up") return postPointer(window, event, event.type == "down");
    if (event.type == "key" || event.type == "keyup") return postKey(window, event, event.type == "key");
    if (event.type == "command") {
        // The high word stays 0 and lParam is 0, which marks the command as a menu choice and not
        // a control's notification.
        PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(event.fields[0] & 0xFFFF), 0);
        return true;
    }
    return false;
}

}  // namespace platform::web
