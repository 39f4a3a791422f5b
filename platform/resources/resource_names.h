// Inside the platform layer: the number a MAKEINTRESOURCE name stands for.
#pragma once

#include "platform/win_types.h"

namespace platform {

// The resource number of a MAKEINTRESOURCE name, or -1 for a null or string name.
inline int resourceNumber(LPCSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) return -1;
    return static_cast<int>(reinterpret_cast<uintptr_t>(name) & 0xffff);
}

}  // namespace platform
