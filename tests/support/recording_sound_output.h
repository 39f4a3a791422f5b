// A sound output for tests: records each sound played instead of playing it.
#pragma once

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/host.h"

class FakeClock;

class RecordingSoundOutput : public platform::SoundOutput {
public:
    struct Played {
        size_t sampleCount;        // int16 values handed over (all channels)
        int sampleRate;
        int channels;
        uint64_t durationMs;       // sampleCount / channels / sampleRate, in milliseconds
        std::thread::id thread;    // the thread that played it
        uint64_t fingerprint;      // of the samples: tells one sound from another
    };

    // With a clock, each play advances it by the sound's duration, as a blocking drain would take.
    explicit RecordingSoundOutput(FakeClock* clock = nullptr);

    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override;

    void setFailing(bool failing);   // play records nothing and returns false
    std::vector<Played> played() const;
    size_t playCount() const;
    // What a listener heard, sound by sound: the number of the program's WAVE or CUE resource
    // whose samples each sound was (a letter's code point, 1611 the match cue ...), 0 for
    // any other sound (the default sound).
    std::vector<int> numbersPlayed() const;

private:
    mutable std::mutex mutex;
    FakeClock* clock;
    bool failing = false;
    std::vector<Played> recorded;
};
