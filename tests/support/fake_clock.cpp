// The fake clock of the tests.
#include "tests/support/fake_clock.h"

FakeClock::FakeClock(uint64_t startMilliseconds) : now_(startMilliseconds) {}

void FakeClock::sleep(DWORD milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    sleeps_.push_back(milliseconds);
    now_ += milliseconds;
}

uint64_t FakeClock::nowMilliseconds() {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

void FakeClock::advance(uint64_t milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ += milliseconds;
}

std::vector<DWORD> FakeClock::sleeps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
}

uint64_t FakeClock::totalSlept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    uint64_t total = 0;
    for (DWORD ms : sleeps_) total += ms;
    return total;
}
