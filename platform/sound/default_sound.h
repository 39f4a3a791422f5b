// Inside the platform layer: the program's short default sound, for a number with no recording.
#pragma once

#include "platform/sound/wave_file.h"

namespace platform {

// A soft two-tone beep of 150 ms, 22050 Hz mono, made once on first use.
const WaveSamples& defaultSound();

}  // namespace platform
