// Playing a letter's recording: the WAVE resource numbered by its code point.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Plays the recording of code on the calling thread; returns when it has finished.
void playLetterRecording(uint16_t code);
// Thread procedure of the short-lived sound threads: the code point arrives by value in
// the start argument.
DWORD soundThreadProc(LPVOID parameter);
// Starts soundThreadProc for code on a new detached thread; false if it could not start.
bool startSoundThread(uint16_t code);
// The boards' cues: 1611 match, 1612 mismatch, 1613 game over.
enum : uint16_t { CUE_MATCH = 1611, CUE_MISMATCH = 1612, CUE_GAME_OVER = 1613 };
void playCue(uint16_t cue);
