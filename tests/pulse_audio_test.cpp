// Tests of the letter sounds on a real PulseAudio server: what reaches the sink is recorded
// from its monitor and measured, and the blocking play is timed.
#include <fcntl.h>
#include <signal.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card.h"
#include "platform/pulse/pulse_sound_output.h"
#include "platform/resources/resources.h"
#include "platform/sound/wave_file.h"
#include "tests/game_window_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RECORD_RATE = 16000;
constexpr int SILENCE_LEVEL = 300;   // a 5 ms window whose peak stays below this is silent
constexpr int WINDOW_MS = 5;
constexpr int BRIDGED_GAP_MS = 60;   // shorter pauses inside a word do not split it

struct Span {
    int startMs;
    int lengthMs;
};

// The stretches of sound in 16-bit samples (of one channel, or interleaved channels, which
// only makes the windows hold more samples): 5 ms windows are loud when their peak reaches
// SILENCE_LEVEL; gaps shorter than BRIDGED_GAP_MS are bridged. The end-to-end tests measure
// their recordings in the same way.
std::vector<Span> soundSpans(const std::vector<int16_t>& samples, int rate, int channels = 1) {
    const size_t window = static_cast<size_t>(rate / (1000 / WINDOW_MS) * channels);
    std::vector<bool> loud;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        int peak = 0;
        for (size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        loud.push_back(peak >= SILENCE_LEVEL);
    }
    std::vector<Span> spans;
    const int gap = BRIDGED_GAP_MS / WINDOW_MS;
    int begin = -1, quiet = 0;
    for (int i = 0; i < static_cast<int>(loud.size()); ++i) {
        if (loud[i]) {
            if (begin < 0) begin = i;
            quiet = 0;
        } else if (begin >= 0 && ++quiet > gap) {
            spans.push_back({begin * WINDOW_MS, (i - quiet + 1 - begin) * WINDOW_MS});
            begin = -1;
            quiet = 0;
        }
    }
    if (begin >= 0) spans.push_back({begin * WINDOW_MS, (static_cast<int>(loud.size()) - quiet - begin) * WINDOW_MS});
    return spans;
}

std::string describe(const std::vector<Span>& spans) {
    std::string text;
    for (const Span& span : spans) text += " (" + std::to_string(span.startMs) + " ms, " + std::to_string(span.lengthMs) + " ms)";
    return text.empty() ? " none" : text;
}

// Records a source (the sink's monitor) at 16000 Hz mono with parec, read on a thread of
// its own. parec rather than libpulse keeps the test apart from how the program loads it.
class MonitorRecorder {
public:
    // latencyMs: how far behind the recording may run. A sink whose monitor is read with a
    // long latency sleeps as long between its rounds, so a new stream waits that long to start.
    MonitorRecorder(const std::string& server, const std::string& source, int latencyMs = 10) {
        char errorsPath[] = "/tmp/zarnelo-parec-XXXXXX";
        const int errors = mkstemp(errorsPath);
        if (errors < 0) {
            errorText = "cannot make a file for parec's messages";
            return;
        }
        errorsFile = errorsPath;
        close(errors);
        int output[2];
        if (pipe(output) != 0) {
            errorText = "cannot make a pipe";
            return;
        }
        const std::string serverOption = "--server=" + server;
        const std::string deviceOption = "--device=" + source;
        const std::string latencyOption = "--latency-msec=" + std::to_string(latencyMs);
        const char* arguments[] = {"parec", serverOption.c_str(), deviceOption.c_str(), "--format=s16le",
                                   "--rate=16000", "--channels=1", latencyOption.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_TRUNC, 0600);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        const int spawned = posix_spawnp(&child, "parec", &actions, nullptr, const_cast<char* const*>(arguments),
                                         environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (spawned != 0) {
            close(output[0]);
            child = -1;
            errorText = "parec (pulseaudio-utils) cannot be run: " + std::string(std::strerror(spawned));
            return;
        }
        input = output[0];
        reader = std::thread([this] { read(); });
    }
    ~MonitorRecorder() {
        stop();
        if (!errorsFile.empty()) unlink(errorsFile.c_str());
    }

    bool started() const { return child > 0; }
    // Why recording failed: the reason found, or parec's own messages.
    std::string error() const {
        if (!errorText.empty() || errorsFile.empty()) return errorText;
        std::ifstream file(errorsFile);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return hasEnded ? "parec ended: " + text : text;
    }
    bool ended() const { return hasEnded; }

    void stop() {
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            child = -1;
        }
        if (reader.joinable()) reader.join();
        if (input >= 0) close(input);
        input = -1;
    }
    std::vector<int16_t> samples() const {
        std::lock_guard<std::mutex> lock(mutex);
        return recordedSamples;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        recordedSamples.clear();
    }
    // Waits until done(samples so far) holds; false after the deadline or when parec ends.
    template <class Done>
    bool waitUntil(Done done, std::chrono::milliseconds deadline) {
        const auto end = Clock::now() + deadline;
        while (!done(samples())) {
            if (Clock::now() > end || hasEnded) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    void read() {
        std::vector<char> chunk(RECORD_RATE / 100 * sizeof(int16_t));
        std::vector<char> pending;   // an odd byte left from the last read
        for (;;) {
            const ssize_t got = ::read(input, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            pending.insert(pending.end(), chunk.begin(), chunk.begin() + got);
            const size_t whole = pending.size() / sizeof(int16_t);
            std::lock_guard<std::mutex> lock(mutex);
            const size_t at = recordedSamples.size();
            recordedSamples.resize(at + whole);
            std::memcpy(recordedSamples.data() + at, pending.data(), whole * sizeof(int16_t));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(int16_t)));
        }
        hasEnded = true;
    }

    pid_t child = -1;
    int input = -1;
    std::string errorText;
    std::string errorsFile;
    std::thread reader;
    std::atomic<bool> hasEnded{false};
    mutable std::mutex mutex;
    std::vector<int16_t> recordedSamples;
};

// Stands between the program and the sound server like a server slow to answer (a busy
// school PC): each connection waits delayMs before anything passes, then is relayed both
// ways as it comes. Listens on a socket of its own in a temporary folder.
class SlowToConnectServer {
public:
    SlowToConnectServer(const std::string& server, int delayMs) : delayMs(delayMs) {
        if (server.rfind("unix:", 0) != 0) return;
        target = server.substr(5);
        char folder[] = "/tmp/zarnelo-slow-server-XXXXXX";
        if (mkdtemp(folder) == nullptr) return;
        folderPath = folder;
        path = folderPath + "/native";
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener, 16) != 0) {
            return;
        }
        accepting = std::thread([this] { accept(); });
    }
    ~SlowToConnectServer() {
        stopping = true;
        if (listener >= 0) shutdown(listener, SHUT_RDWR);
        if (accepting.joinable()) accepting.join();
        for (std::thread& relay : relays) relay.join();
        if (listener >= 0) close(listener);
        if (!path.empty()) unlink(path.c_str());
        if (!folderPath.empty()) rmdir(folderPath.c_str());
    }
    bool listening() const { return accepting.joinable(); }
    std::string address() const { return "unix:" + path; }

private:
    void accept() {
        for (;;) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            relays.emplace_back([this, client] { relay(client); });
        }
    }
    void relay(int client) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, target.c_str(), sizeof address.sun_path - 1);
        if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            char buffer[65536];
            while (!stopping && poll(ends, 2, 100) >= 0) {
                bool closed = false;
                for (int i = 0; i < 2 && !closed; ++i) {
                    if (ends[i].revents == 0) continue;
                    const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
                    closed = got <= 0 || send(ends[1 - i].fd, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got;
                }
                if (closed) break;
            }
        }
        if (server >= 0) close(server);
        close(client);
    }

    int delayMs;
    std::string target, folderPath, path;
    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread accepting;
    std::vector<std::thread> relays;   // accepting thread only, until the destructor joins them
};

// Hands every sound to the real output and counts the plays that have returned, so that a
// test knows when a sound thread is done with the output.
class CountingSoundOutput : public platform::SoundOutput {
public:
    explicit CountingSoundOutput(platform::SoundOutput* inner) : inner(inner) {}
    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override {
        const bool played = inner->play(samples, count, sampleRate, channels);
        succeeded += played ? 1 : 0;
        ++returned;
        return played;
    }
    platform::SoundOutput* inner;
    std::atomic<int> returned{0};
    std::atomic<int> succeeded{0};
};

// The sound server and the monitor of the sink the program plays to: the test session's
// private server (PULSE_SERVER) and its sink (PULSE_SINK), else the default sink.
std::string monitorSource() {
    const char* sink = std::getenv("PULSE_SINK");
    return sink && *sink ? std::string(sink) + ".monitor" : "@DEFAULT_MONITOR@";
}

class PulseAudioTest : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        const char* server = std::getenv("PULSE_SERVER");
        if (!server || !*server) {
            GTEST_SKIP() << "PULSE_SERVER names no sound server: this test plays through a real PulseAudio server and "
                            "records its sink; tools/test.sh runs it under a private server (tools/test-session.sh)";
        }
        // Each test needs the sink to itself, and ctest may run two of them at once: they take turns.
        sinkLock = open(("/tmp/zarnelo-sink-" + std::to_string(std::hash<std::string>{}(server)) + ".lock").c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (sinkLock >= 0) flock(sinkLock, LOCK_EX);
        recorder = std::make_unique<MonitorRecorder>(server, monitorSource());
        if (!recorder->started()) GTEST_SKIP() << recorder->error();
        // The monitor may take a moment to deliver its first samples; parec ends at once
        // when it cannot reach the server or find the monitor.
        const bool recording = recorder->waitUntil(
            [](const std::vector<int16_t>& s) { return s.size() >= RECORD_RATE / 10; }, std::chrono::seconds(5));
        if (!recording && recorder->ended()) {
            GTEST_SKIP() << "cannot record " << monitorSource() << " on the sound server " << server << ": "
                         << recorder->error();
        }
        ASSERT_TRUE(recording) << "the monitor " << monitorSource() << " delivered no samples within 5 s";
        output = std::make_unique<platform::pulse::PulseSoundOutput>();
        counting = std::make_unique<CountingSoundOutput>(output.get());
        platform::setSoundOutput(counting.get());
    }
    void TearDown() override {
        platform::setSoundOutput(&sound);
        counting.reset();
        output.reset();
        recorder.reset();
        if (sinkLock >= 0) close(sinkLock);
        GameWindowTest::TearDown();
    }

    // Records from now until quietMs of silence follow the first stretch of sound (or the
    // deadline passes); returns the stretches heard.
    std::vector<Span> recordUntilQuiet(int quietMs = 300) {
        recorder->waitUntil(
            [quietMs](const std::vector<int16_t>& s) {
                const auto spans = soundSpans(s, RECORD_RATE);
                const int recordedMs = static_cast<int>(s.size() * 1000 / RECORD_RATE);
                return !spans.empty() && recordedMs - (spans.back().startMs + spans.back().lengthMs) >= quietMs;
            },
            std::chrono::seconds(5));
        return soundSpans(recorder->samples(), RECORD_RATE);
    }

    std::unique_ptr<MonitorRecorder> recorder;
    std::unique_ptr<platform::pulse::PulseSoundOutput> output;
    std::unique_ptr<CountingSoundOutput> counting;
    int sinkLock = -1;
};

// One test for both letters: each measurement needs the sink to itself.
TEST_F(PulseAudioTest, RevealedCardsPutTheirRecordingOnTheSinkAndTheBlockingPlayEndsWithIt) {
    struct Case {
        uint32_t code;
        const char* name;
        int lengthMs;   // the whole recording, silence at its ends included
    };
    for (const Case& c : {Case{1588, "shiin", 912}, Case{1576, "baa", 410}}) {
        SCOPED_TRACE(c.name);
        platform::WaveSamples wave;
        const platform::BinaryResource* resource = platform::findBinaryResource("WAVE", static_cast<int>(c.code));
        ASSERT_NE(resource, nullptr);
        ASSERT_TRUE(platform::parseWave(resource->data, resource->size, &wave));
        ASSERT_EQ(wave.channels, 1);
        EXPECT_NEAR(static_cast<double>(wave.samples.size()) * 1000 / wave.sampleRate, c.lengthMs, 1.0);
        const auto inRecording = soundSpans(wave.samples, wave.sampleRate, wave.channels);
        ASSERT_EQ(inRecording.size(), 1u) << describe(inRecording);
        const int audibleMs = inRecording[0].lengthMs;
        auto card = std::make_unique<Card>(window, RECT{0, 0, 100, 140}, true, true, c.code, c.name,
                                           getDefaultFaceBrush(), false, LETTER_FORM_ISOLATED);

        // reveal: the sound plays on a thread of its own (the fake clock skips the hold).
        recorder->clear();
        card->reveal();
        const auto revealed = recordUntilQuiet();
        ASSERT_TRUE(GameWindowTest::waitFor([&] { return counting->returned == 1; }));
        EXPECT_EQ(counting->succeeded, 1);
        ASSERT_EQ(revealed.size(), 1u) << "heard after reveal:" << describe(revealed);
        EXPECT_NEAR(revealed[0].lengthMs, audibleMs, 40) << "the recording sounds for " << audibleMs << " ms";

        // playLetterSoundBlocking: the sound plays on this thread and the call ends with it.
        recorder->clear();
        const auto start = Clock::now();
        card->playLetterSoundBlocking(static_cast<uint16_t>(c.code));
        const auto blockedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const auto played = recordUntilQuiet();
        EXPECT_EQ(counting->succeeded, 2);
        ASSERT_EQ(played.size(), 1u) << "heard during the blocking play:" << describe(played);
        EXPECT_NEAR(played[0].lengthMs, audibleMs, 40) << "the recording sounds for " << audibleMs << " ms";
        EXPECT_GE(blockedMs, audibleMs) << "the blocking play returned before its sound was heard";
        EXPECT_LT(blockedMs, c.lengthMs + 150);
        std::printf("[          ] %s: audible %d ms of %d ms; heard %d ms after reveal, %d ms from the blocking play, "
                    "which took %lld ms\n",
                    c.name, audibleMs, c.lengthMs, revealed[0].lengthMs, played[0].lengthMs,
                    static_cast<long long>(blockedMs));
        counting->returned = 0;
        counting->succeeded = 0;
    }
}

// The first sound of a process connects to the server and starts a new stream, both slow on
// a busy machine: here the server answers a new connection after 2 s, and its sink, which
// the recording reads with a latency of 2 s, starts a new stream only at its next round,
// up to 2 s later. That is no stalled server: every letter is heard whole, none given up.
TEST_F(PulseAudioTest, AServerSlowToConnectAndStartStillHearsTheFirstLetters) {
    const std::string server = std::getenv("PULSE_SERVER");
    SlowToConnectServer slow(server, 2000);
    if (!slow.listening()) GTEST_SKIP() << "PULSE_SERVER is not a unix socket that a slow server can stand before";
    recorder = std::make_unique<MonitorRecorder>(server, monitorSource(), 2000);
    ASSERT_TRUE(recorder->waitUntil([](const std::vector<int16_t>& s) { return !s.empty(); }, std::chrono::seconds(5)))
        << recorder->error();
    setenv("PULSE_SERVER", slow.address().c_str(), 1);
    // The relay passes bytes only, not the descriptors of shared memory.
    char config[] = "/tmp/zarnelo-client-conf-XXXXXX";
    const int configFile = mkstemp(config);
    ASSERT_GE(configFile, 0);
    const std::string noSharedMemory = "enable-shm = no\nenable-memfd = no\n";
    ASSERT_EQ(write(configFile, noSharedMemory.data(), noSharedMemory.size()), static_cast<ssize_t>(noSharedMemory.size()));
    close(configFile);
    setenv("PULSE_CLIENTCONFIG", config, 1);
    TraceCapture trace;
    platform::pulse::PulseSoundOutput firstOfTheProcess;
    for (int code : {1576, 1588, 1583}) {   // baa at 22050 Hz; shiin and daal at 16000 Hz, daal on shiin's stream
        SCOPED_TRACE(code);
        platform::WaveSamples wave;
        const platform::BinaryResource* resource = platform::findBinaryResource("WAVE", code);
        ASSERT_NE(resource, nullptr);
        ASSERT_TRUE(platform::parseWave(resource->data, resource->size, &wave));
        const int audibleMs = soundSpans(wave.samples, wave.sampleRate, wave.channels).at(0).lengthMs;
        recorder->clear();
        const auto start = Clock::now();
        EXPECT_TRUE(firstOfTheProcess.play(wave.samples.data(), wave.samples.size(), wave.sampleRate, wave.channels));
        const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        const auto heard = recordUntilQuiet();
        ASSERT_EQ(heard.size(), 1u) << describe(heard);
        EXPECT_NEAR(heard[0].lengthMs, audibleMs, 40);
        std::printf("[          ] letter %d: the play took %lld ms, %d ms of it heard\n", code,
                    static_cast<long long>(tookMs), heard[0].lengthMs);
    }
    setenv("PULSE_SERVER", server.c_str(), 1);
    unsetenv("PULSE_CLIENTCONFIG");
    unlink(config);
    EXPECT_EQ(trace.text().find("sounds are off"), std::string::npos) << trace.text();
    EXPECT_EQ(firstOfTheProcess.stalledPlayCount(), 0u);
}

}  // namespace
