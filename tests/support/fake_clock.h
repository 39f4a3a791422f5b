// A clock for tests: Sleep advances the time at once and is recorded.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/host.h"

class FakeClock : public platform::Clock {
public:
    explicit FakeClock(uint64_t startMilliseconds = 1000);

    void sleep(DWORD milliseconds) override;
    uint64_t nowMilliseconds() override;

    void advance(uint64_t milliseconds);     // time passes without a Sleep
    std::vector<DWORD> sleeps() const;       // each Sleep's argument, in order
    uint64_t totalSlept() const;

private:
    mutable std::mutex mutex;
    uint64_t now;
    std::vector<DWORD> recordedSleeps;
};
