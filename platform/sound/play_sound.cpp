// PlaySoundA over the program's resources: a WAVE recording by number, else a CUE sound of
// that number, else the default sound; played on the calling thread until it has been heard.
#include "platform/win_sound.h"

#include <cstdlib>

#include "platform/host.h"
#include "platform/resources/resources.h"
#include "platform/sound/default_sound.h"
#include "platform/sound/wave_file.h"

namespace {

// MAKEINTRESOURCE(n), or the same number written "#n".
bool resourceNumber(LPCSTR sound, int* number) {
    if (IS_INTRESOURCE(sound)) {
        *number = static_cast<WORD>(reinterpret_cast<uintptr_t>(sound));
        return true;
    }
    if (sound[0] != '#' || sound[1] == '\0') return false;
    char* end = nullptr;
    const long value = std::strtol(sound + 1, &end, 10);
    if (*end != '\0' || value < 0 || value > 0xFFFF) return false;
    *number = static_cast<int>(value);
    return true;
}

bool findSound(const char* type, int number, platform::WaveSamples* sound) {
    const platform::BinaryResource* resource = platform::findBinaryResource(type, number);
    return resource != nullptr && platform::parseWave(resource->data, resource->size, sound);
}

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
    (void)module;   // the program's own resources
    platform::SoundOutput* output = platform::soundOutput();
    if (output == nullptr || sound == nullptr) return FALSE;

    // Only resources are played (no files): anything else counts as not found. Every call
    // plays to its end before it returns.
    platform::WaveSamples found;
    int number = 0;
    const bool fromResource = (flags & SND_RESOURCE) == SND_RESOURCE && resourceNumber(sound, &number);
    const bool have = fromResource && (findSound("WAVE", number, &found) || findSound("CUE", number, &found));
    if (!have && (flags & SND_NODEFAULT) != 0) return FALSE;
    const platform::WaveSamples& playing = have ? found : platform::defaultSound();
    // What was drawn shows while the sound plays.
    if (platform::WindowHost* host = platform::windowHost()) host->flushPresented();
    return output->play(playing.samples.data(), playing.samples.size(), playing.sampleRate, playing.channels) ? TRUE
                                                                                                              : FALSE;
}
