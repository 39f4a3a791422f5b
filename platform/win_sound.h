// Playing the program's WAVE resources.
//
// Implements: PlaySoundA of a resource by number (SND_RESOURCE), looked up among the
// program's WAVE resources and then its cues, PCM of 16 bits; always synchronously, whatever
// the flags say; the default sound where there is none, unless SND_NODEFAULT.
// Leaves out: sound files and aliases, playing in the background (SND_ASYNC plays as
// SND_SYNC does), looping, stopping a sound, and the other multimedia calls.
#pragma once

#include "platform/win_types.h"

// Plays synchronously: returns when the sound has finished. A number with no WAVE resource
// plays the program's short default sound; with no audio output it returns at once.
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
