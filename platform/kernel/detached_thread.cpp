// Detached threads on the desktop: a std::thread that runs the routine and is never joined.
#include "platform/kernel/detached_thread.h"

#include <system_error>
#include <thread>

namespace platform {

bool startDetachedThread(LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    try {
        std::thread([start, parameter] { start(parameter); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

}  // namespace platform
