// Inside the platform layer: the icon resource behind an HICON.
#pragma once

#include "platform/resources/resources.h"
#include "platform/win_types.h"

namespace platform {

// The "ICON" resource (PNG bytes) an icon handle stands for, or null.
const BinaryResource* iconResource(HICON icon);

}  // namespace platform
