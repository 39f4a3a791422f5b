// The accessible object (MSAA's IAccessible) of a window's client area: the board, a list
// whose items are the cards its picture holds, read afresh at every question.
#pragma once

#include <oleacc.h>

namespace platform::windows {

// A new object for window's client area, with one reference for the caller.
IAccessible* makeClientAccessible(HWND window);

}  // namespace platform::windows
