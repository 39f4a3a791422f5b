// The recording sound output of the tests.
#include "tests/support/recording_sound_output.h"

#include "tests/support/fake_clock.h"

RecordingSoundOutput::RecordingSoundOutput(FakeClock* clock) : clock(clock) {}

bool RecordingSoundOutput::play(const int16_t*, size_t count, int sampleRate, int channels) {
    uint64_t durationMs = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (failing) return false;
        if (sampleRate > 0 && channels > 0) {
            durationMs = static_cast<uint64_t>(count) * 1000 / static_cast<uint64_t>(channels) / static_cast<uint64_t>(sampleRate);
        }
        recorded.push_back({count, sampleRate, channels, durationMs, std::this_thread::get_id()});
    }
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
