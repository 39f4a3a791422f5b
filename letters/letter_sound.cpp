// Plays a letter's recording (the WAVE resource numbered by its code point) and the cues,
// either on the calling thread or on a short-lived thread of its own.
#include "letters/letter_sound.h"

void playLetterRecording(uint16_t code) {
    PlaySoundA(MAKEINTRESOURCE(code), nullptr, SND_RESOURCE);  // synchronous; the result does not matter
}

DWORD soundThreadProc(LPVOID parameter) {
    const uint16_t code = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(parameter));
    playLetterRecording(code);
    return 0;
}

bool startSoundThread(uint16_t code) {
    // The code point travels by value in the pointer-sized start argument; nothing waits for the thread.
    HANDLE thread = CreateThread(nullptr, 0, soundThreadProc, reinterpret_cast<LPVOID>(static_cast<uintptr_t>(code)),
                                 0, nullptr);
    if (!thread) return false;
    CloseHandle(thread);
    return true;
}

void playCue(uint16_t cue) { PlaySoundA(MAKEINTRESOURCE(cue), nullptr, SND_RESOURCE); }
