// Captures the program's trace lines for the life of the object.
#pragma once

#include <string>

#include "platform/testing.h"
#include "platform/win_trace.h"

class TraceCapture {
public:
    TraceCapture() { platform::setTraceCapture(&captured); }
    ~TraceCapture() { platform::setTraceCapture(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::string& text() const { return captured; }
    void clear() { captured.clear(); }

private:
    std::string captured;
};
