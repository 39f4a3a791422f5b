// The classic 15-bit random generator and the clock of the runtime library, in our namespace.
#include "platform/win_crt.h"

#include "platform/reset_hooks.h"

namespace crt {
namespace {

uint32_t state = 1;   // the seed before any srand; window thread only

void reseedForTests() { state = 1; }

const bool resetRegistered = (platform::onResetForTests(&reseedForTests), true);

}  // namespace

void srand(unsigned int seed) { state = seed; }

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

std::time_t time(std::time_t* out) { return std::time(out); }

}  // namespace crt
