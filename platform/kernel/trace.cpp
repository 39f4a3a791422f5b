// The diagnostic trace: printf-style lines to standard output, or into a string for tests.
#include "platform/win_trace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/testing.h"

namespace {

// Held for the whole of a trace call, so lines from different threads do not mix.
std::mutex traceMutex;
std::string* capture = nullptr;   // guarded by traceMutex

}  // namespace

void trace(const char* format, ...) {
    std::lock_guard<std::mutex> lock(traceMutex);
    va_list arguments;
    va_start(arguments, format);
    if (capture == nullptr) {
        std::vprintf(format, arguments);
    } else {
        va_list again;
        // Measuring the length uses up arguments, so the second pass needs a copy taken
        // beforehand.
        va_copy(again, arguments);
        const int length = std::vsnprintf(nullptr, 0, format, arguments);
        if (length > 0) {
            const size_t start = capture->size();
            // One byte more for the NUL that vsnprintf writes, cut off again afterwards.
            capture->resize(start + static_cast<size_t>(length) + 1);
            std::vsnprintf(capture->data() + start, static_cast<size_t>(length) + 1, format, again);
            capture->resize(start + static_cast<size_t>(length));
        }
        va_end(again);
    }
    va_end(arguments);
}

void traceFlush() { std::fflush(stdout); }

namespace platform {

// The string stays the caller's and must outlive its use here; null sends the lines to standard
// output again.
void setTraceCapture(std::string* text) {
    std::lock_guard<std::mutex> lock(traceMutex);
    capture = text;
}

}  // namespace platform
