// FindResource, LoadResource and LockResource: a module's resources stay mapped while it is loaded.
#include "platform/windows/program_resource.h"

namespace platform::windows {

ProgramResource programResource(HMODULE module, LPCSTR type, int id) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return {};
    return {static_cast<const unsigned char*>(data), static_cast<size_t>(SizeofResource(module, found))};
}

}  // namespace platform::windows
