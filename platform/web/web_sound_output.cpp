// Hands the samples to the page's audio graph. On the window thread play waits until they
// have been heard; inside a detached thread's routine (web_detached_thread.h) it starts them
// and returns, as that thread's own wait would not hold the window thread.
#include "platform/web/web_sound_output.h"

#include <climits>

#include "platform/web/web_detached_thread.h"
#include "platform/web/web_page.h"

namespace platform::web {

bool WebSoundOutput::play(const int16_t* samples, size_t count, int sampleRate, int channels) {
    if (samples == nullptr || count == 0 || sampleRate <= 0 || channels <= 0) return false;
    const size_t frames = count / static_cast<size_t>(channels);
    if (frames == 0 || frames > static_cast<size_t>(INT_MAX)) return false;
    const int wait = insideDetachedThread() ? 0 : 1;
    return zarnelo_page_play(samples, static_cast<int>(frames), sampleRate, channels, wait) != 0;
}

}  // namespace platform::web
