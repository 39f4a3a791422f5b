// The recording sound output of the tests.
#include "tests/support/recording_sound_output.h"

#include <cstring>
#include <map>

#include "platform/resources/resources.h"
#include "platform/sound/wave_file.h"
#include "tests/support/fake_clock.h"

namespace {

// Turns each sound played into a record with a fingerprint, and later names the sounds by
// comparing those fingerprints with the program's own resources. Both sides go through this one
// function, so equal samples in an equal format give equal values. Null samples leave just the
// format in the hash.
uint64_t fingerprintOf(const int16_t* samples, size_t count, int sampleRate, int channels) {
    uint64_t hash = 14695981039346656037ull;   // FNV-1a over the format and the samples
    auto mix = [&hash](const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(&sampleRate, sizeof sampleRate);
    mix(&channels, sizeof channels);
    if (samples != nullptr) mix(samples, count * sizeof *samples);
    return hash;
}

}  // namespace

RecordingSoundOutput::RecordingSoundOutput(FakeClock* clock) : clock(clock) {}

bool RecordingSoundOutput::play(const int16_t* samples, size_t count, int sampleRate, int channels) {
    uint64_t durationMs = 0;
    const uint64_t fingerprint = fingerprintOf(samples, count, sampleRate, channels);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A refused sound leaves no record and does not move the clock.
        if (failing) return false;
        if (sampleRate > 0 && channels > 0) {
            // Multiplying first keeps short sounds from rounding to 0: 441 mono samples at 44100
            // Hz give 441000 / 1 / 44100 = 10 ms, where 441 / 44100 would be 0.
            durationMs = static_cast<uint64_t>(count) * 1000 / static_cast<uint64_t>(channels) / static_cast<uint64_t>(sampleRate);
        }
        recorded.push_back({count, sampleRate, channels, durationMs, std::this_thread::get_id(), fingerprint});
    }
    // The recorder's lock is released by now, so it is never held while the clock takes its own.
    if (clock != nullptr) clock->advance(durationMs);
    return true;
}

void RecordingSoundOutput::setFailing(bool failing) {
    std::lock_guard<std::mutex> lock(mutex);
    this->failing = failing;
}

std::vector<RecordingSoundOutput::Played> RecordingSoundOutput::played() const {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded;
}

size_t RecordingSoundOutput::playCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return recorded.size();
}

// Builds a table from fingerprint to resource number on each call, then looks up a copy of the
// records. With no resources installed every number is 0.
std::vector<int> RecordingSoundOutput::numbersPlayed() const {
    std::map<uint64_t, int> numberOf;
    if (const platform::ResourceSet* resources = platform::installedResources()) {
        for (const platform::BinaryResource& resource : resources->binaries) {
            if (std::strcmp(resource.type, "WAVE") != 0 && std::strcmp(resource.type, "CUE") != 0) continue;
            platform::WaveSamples wave;
            if (!platform::parseWave(resource.data, resource.size, &wave)) continue;
            // If two resources hold the same samples and format, the later one in the list gives
            // the number.
            numberOf[fingerprintOf(wave.samples.data(), wave.samples.size(), wave.sampleRate, wave.channels)] = resource.id;
        }
    }
    std::vector<int> numbers;
    for (const Played& sound : played()) {
        const auto found = numberOf.find(sound.fingerprint);
        numbers.push_back(found != numberOf.end() ? found->second : 0);
    }
    return numbers;
}
