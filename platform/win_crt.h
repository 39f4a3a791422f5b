// The runtime library's random numbers and clock, in our own namespace so that they never
// clash with the C library's: the classic 15-bit generator, so a seed gives the same deal
// on every machine.
//
// Implements: srand and rand, and time in seconds.
// Leaves out: the rest of the runtime library, which the game takes from the C and C++
// libraries themselves.
#pragma once

#include <cstdint>
#include <ctime>

namespace crt {

constexpr int RAND_MAX_VALUE = 32767;

void srand(unsigned int seed);
int rand();                       // 0 .. 32767
std::time_t time(std::time_t* out);

}  // namespace crt
