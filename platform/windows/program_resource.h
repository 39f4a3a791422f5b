// The bytes of one of the program's own resources, which live as long as the process.
#pragma once

#include <cstddef>

#include "platform/win32.h"

namespace platform::windows {

struct ProgramResource {
    const unsigned char* data = nullptr;   // null when module has no such resource
    size_t size = 0;
};

// Resource id of type (a name such as "CATALOGUE", or RT_RCDATA) in module, in the language
// block Windows chooses.
ProgramResource programResource(HMODULE module, LPCSTR type, int id);

}  // namespace platform::windows
