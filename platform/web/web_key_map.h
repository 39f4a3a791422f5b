// The key table of the web host: a KeyboardEvent's key name to the virtual-key codes the
// program reads (Enter 13, Esc 27, arrows 37-40, F2 113 ...).
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace platform::web {

// 0 for a key the program has no code for.
WPARAM virtualKeyFor(std::string_view keyName);

}  // namespace platform::web
