// Detached threads in the browser, which has none: the routine runs at once on the window
// thread, and while it runs the sound output starts its sounds without waiting for them to
// end (web_sound_output.cpp), so a thread that plays a recording runs beside the window
// thread as it does on the desktop. A routine that sleeps would hold the window thread.
#include "platform/web/web_detached_thread.h"

#include "platform/kernel/detached_thread.h"

namespace platform {

namespace {

int runningRoutines = 0;   // nested when a routine starts a thread of its own

}  // namespace

bool startDetachedThread(LPTHREAD_START_ROUTINE start, LPVOID parameter) {
    ++runningRoutines;
    start(parameter);
    --runningRoutines;
    return true;
}

bool web::insideDetachedThread() { return runningRoutines > 0; }

}  // namespace platform
