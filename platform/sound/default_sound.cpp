// The program's short default sound: a soft falling two-tone beep made in code.
#include "platform/sound/default_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr int SAMPLE_RATE = 22050;
constexpr int TONE_MS = 75;        // two tones: 150 ms in all
constexpr double FIRST_TONE_HZ = 880.0;         // Hz
constexpr double SECOND_TONE_HZ = 660.0;        // Hz
constexpr double LOUDNESS = 0.25;           // of full scale: soft
constexpr int FADE_MS = 5;         // at each tone's ends, so that nothing clicks

void appendTone(std::vector<int16_t>& samples, double frequency) {
    const int count = SAMPLE_RATE * TONE_MS / 1000;
    const int fade = SAMPLE_RATE * FADE_MS / 1000;
    for (int i = 0; i < count; ++i) {
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(count - 1 - i) / fade});
        const double wave = std::sin(2.0 * std::numbers::pi * frequency * i / SAMPLE_RATE);
        samples.push_back(static_cast<int16_t>(std::lround(wave * envelope * LOUDNESS * 32767.0)));
    }
}

WaveSamples makeDefaultSound() {
    WaveSamples sound;
    sound.sampleRate = SAMPLE_RATE;
    sound.channels = 1;
    appendTone(sound.samples, FIRST_TONE_HZ);
    appendTone(sound.samples, SECOND_TONE_HZ);
    return sound;
}

}  // namespace

// Made at the first use (thread-safe), never destroyed: a sound thread may play it while
// the process exits.
const WaveSamples& defaultSound() {
    static const WaveSamples* sound = new WaveSamples(makeDefaultSound());
    return *sound;
}

}  // namespace platform
