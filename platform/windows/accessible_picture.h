// What a screen reader is told about a window's client area on Windows, kept per window by
// accessibility.cpp and read by the client area's accessible object (accessible_client).
#pragma once

#include <map>
#include <string>

#include "platform/win32.h"

namespace platform::windows {

struct AccessibleCard {
    std::string name;   // UTF-8
    RECT area{};        // client coordinates
};

struct AccessiblePicture {
    std::string name;                          // of the client area itself
    std::map<LONG, AccessibleCard> children;   // by child id, in reading order
    LONG focus = ACCESSIBLE_SELF;              // a child's id, or the area itself
    std::string announcement;                  // the text announced last, the area's value
};

// The picture of window, or null when nothing was told about it (window thread only).
const AccessiblePicture* accessiblePictureOf(HWND window);

}  // namespace platform::windows
