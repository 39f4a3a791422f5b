// The seams chosen by the program or the tests (window host, text engine, sound output,
// clock) and the real clock used when none is chosen.
#include "platform/host.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

class SteadyClock : public Clock {
public:
    void sleep(DWORD milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    uint64_t nowMilliseconds() override {
        auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
    }
};

// The sound threads read the sound output and the clock, so the seams are atomic.
std::atomic<WindowHost*> currentWindowHost{nullptr};
std::atomic<TextEngine*> currentTextEngine{nullptr};
std::atomic<SoundOutput*> currentSoundOutput{nullptr};
std::atomic<Clock*> chosenClock{nullptr};
WindowLifeObserver currentWindowLifeObserver;   // window thread only

}  // namespace

void setWindowHost(WindowHost* host) { currentWindowHost = host; }
void setTextEngine(TextEngine* engine) { currentTextEngine = engine; }
void setSoundOutput(SoundOutput* output) { currentSoundOutput = output; }
void setClock(Clock* clock) { chosenClock = clock; }
WindowHost* windowHost() { return currentWindowHost; }
TextEngine* textEngine() { return currentTextEngine; }
SoundOutput* soundOutput() { return currentSoundOutput; }

void setWindowLifeObserver(const WindowLifeObserver& observer) { currentWindowLifeObserver = observer; }
const WindowLifeObserver& windowLifeObserver() { return currentWindowLifeObserver; }

Clock* clock() {
    static SteadyClock realClock;
    Clock* chosen = chosenClock;
    return chosen != nullptr ? chosen : &realClock;
}

}  // namespace platform
