// Sound output over PulseAudio's simple API (PipeWire desktops serve it too): blocking play and drain, time-limited.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host.h"

namespace platform::pulse {

// The sound threads may call play at the same time: each play has a stream to itself. A
// stream that has played is kept open for a while and reused for the next sound of its
// format, which then starts at once (a new stream can wait for an idle sink to wake up);
// streams idle for longer than idleLifetime are closed. With no server to talk to, play
// fails at once instead of waiting or starting one. The PulseAudio libraries are loaded
// at the first sound that has a server to go to (pulse_library.h), not at start-up.
//
// The simple API waits for the server without a time limit, so each play talks to the
// server on a thread of its own while the caller waits at most CONNECT_LIMIT for a stream
// and then the sound's length plus STALL_MARGIN, and NEW_STREAM_MARGIN more on a new
// stream: a new one connects to the server and starts its first sound, which on a busy
// machine takes a while. A server that has not taken the sound by then is stalled
// (stopped, hung): play gives up and returns false, the stream is dropped, and every later
// play to that server fails at once until the stalled one comes back (the server resumes
// or goes away), so neither threads nor streams pile up behind it.
class PulseSoundOutput : public platform::SoundOutput {
public:
    static constexpr std::chrono::milliseconds CONNECT_LIMIT{3000};
    static constexpr std::chrono::milliseconds STALL_MARGIN{1000};
    static constexpr std::chrono::milliseconds NEW_STREAM_MARGIN{2000};

    explicit PulseSoundOutput(std::chrono::milliseconds idleLifetime = std::chrono::seconds(15));
    ~PulseSoundOutput() override;
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;

    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override;

    // The server address play uses, or empty when none can be reached.
    static std::string serverAddress();
    // Plays still waiting for a server that did not take their sound in time.
    size_t stalledPlayCount() const;

    struct State;   // shared with the threads that talk to the server, which may outlive the output

private:
    std::shared_ptr<State> state;
};

}  // namespace platform::pulse
