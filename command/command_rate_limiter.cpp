// A sliding one-second window over the times of the commands let through.
#include "command/command_rate_limiter.h"

namespace command {

CommandRateLimiter::CommandRateLimiter(int maxPerSecond) : limit(maxPerSecond > 0 ? static_cast<size_t>(maxPerSecond) : 0) {
    passed.reserve(limit);
}

bool CommandRateLimiter::allow(uint64_t nowMilliseconds) {
    if (limit == 0) return false;
    if (passed.size() < limit) {
        passed.push_back(nowMilliseconds);
        return true;
    }
    if (nowMilliseconds - passed[oldest] < 1000) return false;
    passed[oldest] = nowMilliseconds;
    oldest = (oldest + 1) % limit;
    return true;
}

}  // namespace command
