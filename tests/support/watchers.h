// A clock and a sound output that run a check at each Sleep or sound, while the window thread is held there.
#pragma once

#include <atomic>
#include <functional>
#include <utility>

#include "platform/host.h"
#include "tests/support/fake_clock.h"

// Runs onSleep before each Sleep, then lets the fake clock sleep.
class WatchingClock : public platform::Clock {
public:
    WatchingClock(FakeClock& inner, std::function<void(DWORD)> onSleep) : inner(inner), onSleep(std::move(onSleep)) {}
    void sleep(DWORD milliseconds) override {
        onSleep(milliseconds);
        inner.sleep(milliseconds);
    }
    uint64_t nowMilliseconds() override { return inner.nowMilliseconds(); }
    FakeClock& inner;
    std::function<void(DWORD)> onSleep;
};

// Runs onPlay when a sound starts, then hands the sound on.
class WatchingSoundOutput : public platform::SoundOutput {
public:
    WatchingSoundOutput(platform::SoundOutput* inner, std::function<void()> onPlay)
        : inner(inner), onPlay(std::move(onPlay)) {}
    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override {
        ++calls;
        if (onPlay) onPlay();
        return inner ? inner->play(samples, count, sampleRate, channels) : false;
    }
    platform::SoundOutput* inner;
    std::function<void()> onPlay;
    std::atomic<int> calls{0};
};
