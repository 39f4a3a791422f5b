// Reads 16-bit PCM samples out of a RIFF/WAVE file held in memory, refusing malformed ones.
#include "platform/sound/wave_file.h"

#include <cstring>

namespace platform {
namespace {

uint32_t read32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t PCM_FORMAT = 1;
constexpr int MAX_CHANNELS = 8;

}  // namespace

bool parseWave(const unsigned char* data, size_t size, WaveSamples* out) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The RIFF size may not claim more than the file holds.
    const size_t riffEnd = 8 + static_cast<size_t>(read32(data + 4));
    if (riffEnd > size) return false;

    bool haveFormat = false;
    WaveSamples parsed;
    size_t at = 12;
    while (at + 8 <= riffEnd) {
        const unsigned char* chunk = data + at;
        const size_t chunkSize = read32(chunk + 4);
        const unsigned char* body = chunk + 8;
        if (chunkSize > riffEnd - at - 8) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16) return false;
            const uint16_t format = read16(body);
            const uint16_t channels = read16(body + 2);
            const uint32_t rate = read32(body + 4);
            const uint16_t blockAlign = read16(body + 12);
            const uint16_t bits = read16(body + 14);
            if (format != PCM_FORMAT || bits != 16 || channels == 0 || channels > MAX_CHANNELS || rate == 0 ||
                rate > 384000 || blockAlign != channels * 2) {
                return false;
            }
            parsed.channels = channels;
            parsed.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // Whole frames only; a stray byte at the end is not a sample.
            const size_t frameBytes = static_cast<size_t>(parsed.channels) * 2;
            const size_t count = (chunkSize / frameBytes) * parsed.channels;
            parsed.samples.resize(count);
            for (size_t i = 0; i < count; ++i) parsed.samples[i] = static_cast<int16_t>(read16(body + 2 * i));
            *out = std::move(parsed);
            return true;
        }
        at += 8 + chunkSize + (chunkSize & 1);   // chunks are padded to an even size
    }
    return false;
}

}  // namespace platform
