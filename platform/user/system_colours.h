// Inside the platform layer: the system colours and the brush values that stand for them.
#pragma once

#include "platform/win_types.h"

namespace platform {

constexpr int SYSTEM_COLOUR_COUNT = 31;

// FillRect and window classes take a system colour index + 1 (1 to 31) in place of a brush.
// Gives that colour, or false for any other value.
bool systemColourOfBrush(HBRUSH brush, COLORREF* colour);

}  // namespace platform
