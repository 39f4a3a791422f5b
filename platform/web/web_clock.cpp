// Sleep as a pause of the window thread in which the browser runs (Asyncify unwinds to the
// page and comes back after the time), and the monotonic clock of the page.
#include "platform/web/web_clock.h"

#include <emscripten.h>

namespace platform::web {

void WebClock::sleep(DWORD milliseconds) { emscripten_sleep(milliseconds); }

uint64_t WebClock::nowMilliseconds() { return static_cast<uint64_t>(emscripten_get_now()); }

}  // namespace platform::web
