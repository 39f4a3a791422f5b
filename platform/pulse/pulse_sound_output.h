// Sound output over PulseAudio's simple API (PipeWire desktops serve it too): blocking play and drain.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"

struct pa_simple;

namespace platform::pulse {

// The sound threads may call play at the same time: each play has a stream to itself. A
// stream that has played is kept open for a while and reused for the next sound of its
// format, which then starts at once (a new stream can wait for an idle sink to wake up);
// streams idle for longer than idleLifetime are closed. With no server to talk to, play
// fails at once instead of waiting or starting one. The PulseAudio libraries are loaded
// at the first sound that has a server to go to (pulse_library.h), not at start-up.
class PulseSoundOutput : public platform::SoundOutput {
public:
    explicit PulseSoundOutput(std::chrono::milliseconds idleLifetime = std::chrono::seconds(15));
    ~PulseSoundOutput() override;
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override;

    // The server address play uses, or empty when none can be reached.
    static std::string serverAddress();

private:
    struct IdleStream {
        pa_simple* stream;
        int sampleRate;
        int channels;
        std::string server;
        std::chrono::steady_clock::time_point since;
    };

    pa_simple* takeIdleStream(int sampleRate, int channels, const std::string& server);
    void keepIdleStream(pa_simple* stream, int sampleRate, int channels, const std::string& server);
    void closeExpiredStreams();

    const std::chrono::milliseconds idleLifetime;
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<IdleStream> idleStreams;
    bool stopping = false;
    std::thread closer;   // started with the first kept stream
};

}  // namespace platform::pulse
