// PulseAudio's simple API, loaded at the first sound: a program that plays nothing never loads the sound libraries.
#pragma once

#include <pulse/sample.h>
#include <pulse/simple.h>

namespace platform::pulse {

// The functions of libpulse-simple (and of libpulse under it) that the sound output calls.
struct PulseLibrary {
    decltype(&pa_simple_new) simpleNew;
    decltype(&pa_simple_write) simpleWrite;
    decltype(&pa_simple_drain) simpleDrain;
    decltype(&pa_simple_free) simpleFree;
    decltype(&pa_usec_to_bytes) usecToBytes;
};

// Loads the library on the first call (any thread; later calls wait for the first) and
// keeps it for the life of the process. Null when it is not installed or lacks a function.
const PulseLibrary* pulseLibrary();

}  // namespace platform::pulse
