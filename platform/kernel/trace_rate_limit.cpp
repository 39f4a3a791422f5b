// One trace line a second of a kind, the rest counted (trace_rate_limit.h).
#include "platform/kernel/trace_rate_limit.h"

#include <utility>

namespace platform {

bool TraceRateLimit::allow(Clock::time_point now) {
    if (now < nextLine) {
        ++heldBack;
        return false;
    }
    nextLine = now + std::chrono::seconds(1);
    return true;
}

unsigned TraceRateLimit::takeHeldBack() { return std::exchange(heldBack, 0u); }

}  // namespace platform
