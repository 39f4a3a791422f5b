// Opens libpulse-simple with dlopen on first use and looks up the few functions the sound output needs.
#include "platform/pulse/pulse_library.h"

#include <dlfcn.h>

namespace platform::pulse {

namespace {

constexpr const char* LIBRARY_NAME = "libpulse-simple.so.0";

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// pa_usec_to_bytes lives in libpulse, which libpulse-simple loads; dlsym on the handle searches it too.
const PulseLibrary* load() {
    void* library = dlopen(LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static PulseLibrary functions{};
    if (!lookUp(library, "pa_simple_new", functions.simpleNew) ||
        !lookUp(library, "pa_simple_write", functions.simpleWrite) ||
        !lookUp(library, "pa_simple_drain", functions.simpleDrain) ||
        !lookUp(library, "pa_simple_free", functions.simpleFree) ||
        !lookUp(library, "pa_usec_to_bytes", functions.usecToBytes)) {
        dlclose(library);
        return nullptr;
    }
    return &functions;   // never closed: detached sound threads may still be playing at exit
}

}  // namespace

const PulseLibrary* pulseLibrary() {
    static const PulseLibrary* const library = load();
    return library;
}

}  // namespace platform::pulse
