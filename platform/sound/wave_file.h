// Inside the platform layer: reading the samples out of a RIFF/WAVE file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct WaveSamples {
    std::vector<int16_t> samples;   // interleaved, all channels
    int sampleRate = 0;
    int channels = 0;
};

// Accepts 16-bit PCM only: "RIFF" ... "WAVE", a "fmt " chunk, then a "data" chunk that lies
// wholly inside the file. False, with out untouched, for anything else.
bool parseWave(const unsigned char* data, size_t size, WaveSamples* out);

}  // namespace platform
