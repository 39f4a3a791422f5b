// Plays 16-bit PCM through pa_simple streams with a small target latency, reusing recently used streams.
#include "platform/pulse/pulse_sound_output.h"

#include <pulse/timeval.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/pulse/pulse_library.h"

namespace platform::pulse {

namespace {

constexpr uint32_t TARGET_LATENCY_MS = 50;
constexpr int MAX_CHANNELS = 8;
constexpr size_t MAX_IDLE_STREAMS = 4;
const char* const APPLICATION_NAME = "Zarnelo";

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

bool playOn(const PulseLibrary& pulse, pa_simple* stream, const int16_t* samples, size_t count) {
    int error = 0;
    if (pulse.simpleWrite(stream, samples, count * sizeof(int16_t), &error) < 0) return false;
    return pulse.simpleDrain(stream, &error) >= 0;
}

// Streams exist only once the library has been loaded.
void freeStream(pa_simple* stream) { pulseLibrary()->simpleFree(stream); }

}  // namespace

PulseSoundOutput::PulseSoundOutput(std::chrono::milliseconds idleLifetime) : idleLifetime(idleLifetime) {}

PulseSoundOutput::~PulseSoundOutput() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (closer.joinable()) closer.join();
    for (IdleStream& idle : idleStreams) freeStream(idle.stream);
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
    const PulseLibrary* pulse = pulseLibrary();
    if (!pulse) return false;

    // A kept stream may have lost its server (restarted, gone); then a new one gets one try.
    if (pa_simple* reused = takeIdleStream(sampleRate, channels, server)) {
        if (playOn(*pulse, reused, samples, count)) {
            keepIdleStream(reused, sampleRate, channels, server);
            return true;
        }
        freeStream(reused);
    }
    pa_simple* stream = openStream(*pulse, server, sampleRate, channels);
    if (!stream) return false;
    if (!playOn(*pulse, stream, samples, count)) {
        freeStream(stream);
        return false;
    }
    keepIdleStream(stream, sampleRate, channels, server);
    return true;
}

pa_simple* PulseSoundOutput::takeIdleStream(int sampleRate, int channels, const std::string& server) {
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

void PulseSoundOutput::keepIdleStream(pa_simple* stream, int sampleRate, int channels, const std::string& server) {
    pa_simple* surplus = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping || idleStreams.size() >= MAX_IDLE_STREAMS) {
            surplus = stream;
        } else {
            idleStreams.push_back(IdleStream{stream, sampleRate, channels, server, std::chrono::steady_clock::now()});
            if (!closer.joinable()) closer = std::thread([this] { closeExpiredStreams(); });
        }
    }
    if (surplus) freeStream(surplus);
    wake.notify_all();
}

// Runs on a thread of its own: an open stream keeps the sound server's output awake, so
// streams nobody has used for a while are closed.
void PulseSoundOutput::closeExpiredStreams() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        if (idleStreams.empty()) {
            wake.wait(lock);
            continue;
        }
        auto oldest = idleStreams.front().since;
        for (const IdleStream& idle : idleStreams) oldest = std::min(oldest, idle.since);
        if (wake.wait_until(lock, oldest + idleLifetime) != std::cv_status::timeout) continue;
        const auto now = std::chrono::steady_clock::now();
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
