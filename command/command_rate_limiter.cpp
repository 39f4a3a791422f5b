// A sliding one-second window over the times of the commands let through.
#include "command/command_rate_limiter.h"

namespace command {

CommandRateLimiter::CommandRateLimiter(int maxPerSecond) : limit_(maxPerSecond > 0 ? static_cast<size_t>(maxPerSecond) : 0) {
    passed_.reserve(limit_);
}

bool CommandRateLimiter::allow(uint64_t nowMilliseconds) {
    if (limit_ == 0) return false;
    if (passed_.size() < limit_) {
        passed_.push_back(nowMilliseconds);
        return true;
    }
    if (nowMilliseconds - passed_[oldest_] < 1000) return false;
    passed_[oldest_] = nowMilliseconds;
    oldest_ = (oldest_ + 1) % limit_;
    return true;
}

}  // namespace command
