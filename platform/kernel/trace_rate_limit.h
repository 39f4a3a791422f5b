// Inside the platform layer: at most one trace line a second of a kind that a flood could repeat without end.
#pragma once

#include <chrono>

namespace platform {

// One per kind of line (a signal received, a bad message dropped), used by one thread.
// The line let through after a quiet spell tells how many were held back before it.
class TraceRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    // True when a line may be written now: the first one, and then one a second. A line
    // not let through is counted.
    bool allow(Clock::time_point now = Clock::now());
    // How many lines were held back since the last one let through; counting starts again.
    unsigned takeHeldBack();

private:
    Clock::time_point nextLine{};
    unsigned heldBack = 0;
};

}  // namespace platform
