// The program's diagnostic trace: printf-style lines to standard output.
#pragma once

#include <string>

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void traceFlush();

namespace platform {
// Tests capture the trace instead of printing it; pass nullptr to print again.
void setTraceCapture(std::string* capture);
}  // namespace platform
