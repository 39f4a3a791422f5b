// Sound through Web Audio: play blocks the window thread (yielding to the browser) until the
// samples have been heard.
#pragma once

#include "platform/host.h"

namespace platform::web {

class WebSoundOutput : public SoundOutput {
public:
    bool play(const int16_t* samples, size_t count, int sampleRate, int channels) override;
};

}  // namespace platform::web
