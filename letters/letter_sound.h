// Playing a letter's recording: the WAVE resource numbered by its code point.
#pragma once

#include <cstdint>

#include "common/numbers.h"
#include "platform/win32.h"

// Plays the recording of code on the calling thread; returns when it has finished.
void playLetterRecording(uint16_t code);
// Thread procedure of the short-lived sound threads: the code point arrives by value in
// the start argument.
DWORD soundThreadProc(LPVOID parameter);
// Starts soundThreadProc for code on a new detached thread; false if it could not start.
bool startSoundThread(uint16_t code);
// Plays one of the boards' cues (CUE_MATCH, CUE_MISMATCH, CUE_GAME_OVER) and returns when it has finished.
void playCue(uint16_t cue);
