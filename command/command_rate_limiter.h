// Lets at most a given number of commands through in any one second; the command channel drops the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace command {

class CommandRateLimiter {
public:
    explicit CommandRateLimiter(int maxPerSecond);
    // Whether a command arriving at nowMilliseconds (a steady clock) may pass: true while
    // fewer than maxPerSecond commands passed in the 1000 ms before it. Refused commands
    // do not count.
    bool allow(uint64_t nowMilliseconds);

private:
    size_t limit;                   // commands let through per second
    std::vector<uint64_t> passed;   // the times of the last `limit` commands let through, a ring
    size_t oldest = 0;              // the ring's oldest entry once it is full
};

}  // namespace command
