// Captures the program's trace lines for the life of the object.
#pragma once

#include <string>

#include "platform/win_trace.h"

class TraceCapture {
public:
    TraceCapture() { platform::setTraceCapture(&text_); }
    ~TraceCapture() { platform::setTraceCapture(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};
