// What a screen reader is told about the window's client area, described as JSON for the page,
// which shows it as ARIA (site/page_board.js).
#pragma once

#include <string>

#include "platform/host.h"

namespace platform::web {

// {"name", "focus", "announcement", "children": [[id, name, left, top, right, bottom], ...]},
// the children in reading order, their places in client pixels.
std::string describeAccessible(const AccessiblePicture& picture);

}  // namespace platform::web

// For the page, which asks when it next shows the picture: the main window's picture described
// (above), or "" for none; valid until the next call.
extern "C" const char* zarnelo_web_accessible_picture();

namespace platform::web {

}  // namespace platform::web
