// The menu bar for the page: our menu model described as JSON, which the page shows as an
// HTML menu bar (site/page.js).
#pragma once

#include <string>

#include "platform/win_types.h"

namespace platform::web {

// The menu's items, each {"text", "id", "grayed", "checked"}, a separator {"separator": true},
// a popup {"text", "grayed", "items": [...]}.
std::string describeMenu(HMENU menu);

}  // namespace platform::web
