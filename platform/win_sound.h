// Playing the program's WAVE resources.
#pragma once

#include "platform/win_types.h"

// Plays synchronously: returns when the sound has finished. A number with no WAVE resource
// plays the program's short default sound; with no audio output it returns at once.
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
