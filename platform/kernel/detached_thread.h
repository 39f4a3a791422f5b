// Inside the platform layer: starting a thread that nobody waits for, behind CreateThread.
#pragma once

#include "platform/win_types.h"

namespace platform {

// Runs start(parameter) on a thread of its own that nobody joins; false if none could start.
// The desktop starts a real thread (detached_thread.cpp); the browser, which has none,
// brings its own (platform/web).
bool startDetachedThread(LPTHREAD_START_ROUTINE start, LPVOID parameter);

}  // namespace platform
