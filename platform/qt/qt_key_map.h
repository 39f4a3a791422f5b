// Qt key codes to our virtual-key codes.
#pragma once

#include "platform/win_types.h"

namespace platform::qt {

// The virtual-key code of a Qt::Key, or 0 for a key that has none.
WPARAM virtualKeyFor(int qtKey);

}  // namespace platform::qt
