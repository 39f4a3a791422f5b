// The fake clock of the tests.
#include "tests/support/fake_clock.h"

// Time here is a counter that moves only when sleep or advance adds to it, so code that waits
// finishes at once. One mutex guards the counter and the list of sleeps, because threads may share
// the clock.
FakeClock::FakeClock(uint64_t startMilliseconds) : now(startMilliseconds) {}

void FakeClock::sleep(DWORD milliseconds) {
    std::lock_guard<std::mutex> lock(mutex);
    recordedSleeps.push_back(milliseconds);
    now += milliseconds;
}

uint64_t FakeClock::nowMilliseconds() {
    std::lock_guard<std::mutex> lock(mutex);
    return now;
}

void FakeClock::advance(uint64_t milliseconds) {
    std::lock_guard<std::mutex> lock(mutex);
    now += milliseconds;
}

std::vector<DWORD> FakeClock::sleeps() const {
    std::lock_guard<std::mutex> lock(mutex);
    return recordedSleeps;
}

// Time added through advance is not counted here.
uint64_t FakeClock::totalSlept() const {
    std::lock_guard<std::mutex> lock(mutex);
    uint64_t total = 0;
    for (DWORD ms : recordedSleeps) total += ms;
    return total;
}
