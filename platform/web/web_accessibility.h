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
