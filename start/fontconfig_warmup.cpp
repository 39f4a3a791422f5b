// Runs fontconfig's FcInit on a short-lived detached thread at start-up.
#include "start/fontconfig_warmup.h"

#include <dlfcn.h>

#include <thread>

namespace start {

void startFontconfigWarmUp() {
    // Qt's GUI library has already loaded fontconfig (when it uses it at all); the one
    // function is looked up in the process rather than linked a second time. FcInit is
    // safe to call from any thread and at the same time as Qt's own call.
    using FcInitFunction = int (*)();
    auto* fcInit = reinterpret_cast<FcInitFunction>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (fcInit == nullptr) return;
    std::thread([fcInit] { fcInit(); }).detach();
}

}  // namespace start
