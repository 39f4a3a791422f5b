// Inside the web host: whether a detached thread's routine is running (web_detached_thread.cpp).
#pragma once

namespace platform::web {

// True while CreateThread's routine runs on the window thread in place of a thread of its own.
bool insideDetachedThread();

}  // namespace platform::web
