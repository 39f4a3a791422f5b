// The page's input events and how they reach the window: pointer presses and releases as
// left or right button messages, keys as key messages, menu choices as WM_COMMAND.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace platform::web {

constexpr int PAGE_EVENT_FIELDS = 8;

// One event as the page hands it out (zarnelo_page_take_event): its type, a key event's key
// name, and its numbers. "down" and "up" (a pointer: mouse, touch or pen): x, y in client
// pixels, Shift, Ctrl, Alt held (0 or 1), the button (0 main, 2 secondary), the buttons
// held after it (1 main, 2 secondary). "key" and "keyup": Shift, Ctrl, Alt held, whether
// the key repeats. "command": the menu item's id. "box-command": the box button's id.
// "box-close": Esc in a box.
struct PageEvent {
    std::string type;
    std::string key;
    int fields[PAGE_EVENT_FIELDS] = {};
};

// The next waiting event; false when none waits.
bool takePageEvent(PageEvent* event);
// Posts a pointer, key or menu event to window as the messages a desktop window would get;
// false for an event of another kind (a box's), which it leaves alone.
bool postToWindow(HWND window, const PageEvent& event);

}  // namespace platform::web
