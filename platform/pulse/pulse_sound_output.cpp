// Plays 16-bit PCM through pa_simple streams with a small target latency, reusing recently used streams,
// each play on a thread of its own that the caller waits for no longer than the sound lasts plus a margin.
#include "platform/pulse/pulse_sound_output.h"

#include <pulse/timeval.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/pulse/pulse_library.h"
#include "platform/win_trace.h"

namespace platform::pulse {

namespace {

constexpr uint32_t TARGET_LATENCY_MS = 50;
constexpr int MAX_CHANNELS = 8;
constexpr size_t MAX_IDLE_STREAMS = 4;
const char* const APPLICATION_NAME = "Zarnelo";

using SteadyClock = std::chrono::steady_clock;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool isSocket(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

pa_simple* openStream(const PulseLibrary& pulse, const std::string& server, int sampleRate, int channels) {
    pa_sample_spec format{};
    format.format = PA_SAMPLE_S16LE;
    format.rate = static_cast<uint32_t>(sampleRate);
    format.channels = static_cast<uint8_t>(channels);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(pulse.usecToBytes(TARGET_LATENCY_MS * PA_USEC_PER_MSEC, &format));
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    return pulse.simpleNew(server.c_str(), APPLICATION_NAME, PA_STREAM_PLAYBACK, nullptr, "sound", &format, nullptr,
                           &buffer, &error);
}

bool playOn(const PulseLibrary& pulse, pa_simple* stream, const std::vector<int16_t>& samples) {
    int error = 0;
    if (pulse.simpleWrite(stream, samples.data(), samples.size() * sizeof(int16_t), &error) < 0) return false;
    return pulse.simpleDrain(stream, &error) >= 0;
}

// Streams exist only once the library has been loaded.
void freeStream(pa_simple* stream) { pulseLibrary()->simpleFree(stream); }

// One sound on its way to the server.
struct Play {
    std::vector<int16_t> samples;   // a copy: the caller's may be gone when a stalled play ends
    int sampleRate;
    int channels;
    std::string server;
    bool connected = false;                // a stream is ready and the sound on its way
    SteadyClock::time_point connectedAt{};   // from then on the sound has its length and the margin
    bool newStream = false;                  // the stream was made for this play
    bool done = false;
    bool played = false;
    bool abandoned = false;   // the caller stopped waiting
};

}  // namespace

struct PulseSoundOutput::State {
    struct IdleStream {
        pa_simple* stream;
        int sampleRate;
        int channels;
        std::string server;
        SteadyClock::time_point since;
    };

    explicit State(std::chrono::milliseconds idleLifetime) : idleLifetime(idleLifetime) {}

    pa_simple* takeIdleStream(int sampleRate, int channels, const std::string& server);
    void keepIdleStream(pa_simple* stream, int sampleRate, int channels, const std::string& server);
    void closeExpiredStreams();
    void playOnServer(const std::shared_ptr<Play>& play);
    void markConnected(Play& play, bool newStream);

    const std::chrono::milliseconds idleLifetime;
    mutable std::mutex mutex;
    std::condition_variable wake;                 // the closer: a stream was kept, or stop
    std::condition_variable finished;             // the callers of play: a play is done
    std::vector<IdleStream> idleStreams;
    std::map<std::string, size_t> stalledPlays;   // by server: plays given up on and not yet back
    bool stopping = false;
    std::thread closer;   // started with the first kept stream
};

PulseSoundOutput::PulseSoundOutput(std::chrono::milliseconds idleLifetime)
    : state(std::make_shared<State>(idleLifetime)) {}

// A play still on its way may take or keep a stream meanwhile: the idle ones are taken
// under the lock, and a stream kept after this is freed at once (stopping).
PulseSoundOutput::~PulseSoundOutput() {
    std::vector<State::IdleStream> idle;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->stopping = true;
        idle.swap(state->idleStreams);
    }
    state->wake.notify_all();
    if (state->closer.joinable()) state->closer.join();
    for (State::IdleStream& stream : idle) freeStream(stream.stream);
}

// An explicit server keeps libpulse from spawning a daemon of its own when none runs.
std::string PulseSoundOutput::serverAddress() {
    if (const char* server = environment("PULSE_SERVER")) return server;
    std::string socket;
    if (const char* runtime = environment("PULSE_RUNTIME_PATH")) {
        socket = std::string(runtime) + "/native";
    } else if (const char* runtime = environment("XDG_RUNTIME_DIR")) {
        socket = std::string(runtime) + "/pulse/native";
    } else {
        return {};
    }
    return isSocket(socket) ? "unix:" + socket : std::string();
}

bool PulseSoundOutput::play(const int16_t* samples, size_t count, int sampleRate, int channels) {
    if (!samples || sampleRate <= 0 || channels <= 0 || channels > MAX_CHANNELS) return false;
    if (count == 0) return true;
    const std::string server = serverAddress();
    if (server.empty()) return false;
    if (!pulseLibrary()) return false;

    auto play =
        std::make_shared<Play>(Play{std::vector<int16_t>(samples, samples + count), sampleRate, channels, server});
    const auto length =
        std::chrono::milliseconds(static_cast<int64_t>(count) * 1000 / (int64_t{sampleRate} * channels));
    const SteadyClock::time_point asked = SteadyClock::now();
    std::unique_lock<std::mutex> lock(state->mutex);
    if (state->stalledPlays.count(server) != 0) return false;   // still stalled: no new stream behind it
    try {
        std::thread([state = state, play] { state->playOnServer(play); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    // Connecting does not count against the sound's time: a slow server is not a stalled one.
    for (;;) {
        if (play->done) return play->played;
        const auto margin = play->newStream ? STALL_MARGIN + NEW_STREAM_MARGIN : STALL_MARGIN;
        const SteadyClock::time_point until = play->connected ? play->connectedAt + length + margin : asked + CONNECT_LIMIT;
        if (SteadyClock::now() >= until) break;
        state->finished.wait_until(lock, until);
    }
    play->abandoned = true;
    ++state->stalledPlays[server];
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - asked);
    trace("sound: the server %s for %lld ms; the stream is dropped and sounds are off until it answers\n",
          play->connected ? "took no sound" : "gave no stream", static_cast<long long>(waited.count()));
    return false;
}

size_t PulseSoundOutput::stalledPlayCount() const {
    std::lock_guard<std::mutex> lock(state->mutex);
    size_t stalled = 0;
    for (const auto& entry : state->stalledPlays) stalled += entry.second;
    return stalled;
}

// On the play's own thread: the blocking talk with the server, then the stream is kept for
// the next sound, or dropped if the caller gave up on this one meanwhile.
void PulseSoundOutput::State::playOnServer(const std::shared_ptr<Play>& play) {
    const PulseLibrary& pulse = *pulseLibrary();
    pa_simple* stream = nullptr;
    bool played = false;
    // A kept stream may have lost its server (restarted, gone); then a new one gets one try.
    if (pa_simple* reused = takeIdleStream(play->sampleRate, play->channels, play->server)) {
        markConnected(*play, false);
        played = playOn(pulse, reused, play->samples);
        if (played) stream = reused;
        else freeStream(reused);
    }
    if (!played) {
        stream = openStream(pulse, play->server, play->sampleRate, play->channels);
        if (stream != nullptr) markConnected(*play, true);
        played = stream != nullptr && playOn(pulse, stream, play->samples);
        if (stream != nullptr && !played) {
            freeStream(stream);
            stream = nullptr;
        }
    }
    bool keep = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        play->done = true;
        play->played = played;
        if (play->abandoned) {
            auto stalled = stalledPlays.find(play->server);
            if (stalled != stalledPlays.end() && --stalled->second == 0) stalledPlays.erase(stalled);
            trace("sound: a stalled sound has come back from the server\n");
        }
        keep = stream != nullptr && !play->abandoned;
    }
    finished.notify_all();
    if (keep) keepIdleStream(stream, play->sampleRate, play->channels, play->server);
    else if (stream != nullptr) freeStream(stream);
}

// The caller's clock for the sound starts now.
void PulseSoundOutput::State::markConnected(Play& play, bool newStream) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        play.connected = true;
        play.connectedAt = SteadyClock::now();
        play.newStream = newStream;
    }
    finished.notify_all();
}

pa_simple* PulseSoundOutput::State::takeIdleStream(int sampleRate, int channels, const std::string& server) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = idleStreams.begin(); it != idleStreams.end(); ++it) {
        if (it->sampleRate == sampleRate && it->channels == channels && it->server == server) {
            pa_simple* stream = it->stream;
            idleStreams.erase(it);
            return stream;
        }
    }
    return nullptr;
}

void PulseSoundOutput::State::keepIdleStream(pa_simple* stream, int sampleRate, int channels,
                                             const std::string& server) {
    pa_simple* surplus = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping || idleStreams.size() >= MAX_IDLE_STREAMS) {
            surplus = stream;
        } else {
            idleStreams.push_back(IdleStream{stream, sampleRate, channels, server, SteadyClock::now()});
            if (!closer.joinable()) closer = std::thread([this] { closeExpiredStreams(); });
        }
    }
    if (surplus) freeStream(surplus);
    wake.notify_all();
}

// Runs on a thread of its own: an open stream keeps the sound server's output awake, so
// streams nobody has used for a while are closed.
void PulseSoundOutput::State::closeExpiredStreams() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        if (idleStreams.empty()) {
            wake.wait(lock);
            continue;
        }
        auto oldest = idleStreams.front().since;
        for (const IdleStream& idle : idleStreams) oldest = std::min(oldest, idle.since);
        if (wake.wait_until(lock, oldest + idleLifetime) != std::cv_status::timeout) continue;
        const auto now = SteadyClock::now();
        std::vector<pa_simple*> expired;
        for (auto it = idleStreams.begin(); it != idleStreams.end();) {
            if (now - it->since >= idleLifetime) {
                expired.push_back(it->stream);
                it = idleStreams.erase(it);
            } else {
                ++it;
            }
        }
        lock.unlock();
        for (pa_simple* stream : expired) freeStream(stream);
        lock.lock();
    }
}

}  // namespace platform::pulse
