// SIGTERM, SIGHUP and SIGINT close the main window as its close box does, so the program saves and ends with status 0.
#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "platform/kernel/trace_rate_limit.h"

class QObject;

namespace start {

// While it lives, the three signals no longer end the process at once. The handler only
// writes the signal's number into a pipe; a thread of its own reads it and hands it to the
// window thread's event loop, which ends any open menu or modal box and posts WM_CLOSE to
// the main window. A signal that was ignored when the program started stays ignored.
// Needs a QApplication; made on the window thread; one at a time.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool installed() const { return receiver != nullptr; }

private:
    void watch();
    void onSignalled(int number);

    int pipeRead = -1;
    std::vector<int> handled;              // the signals whose handler this installed
    std::unique_ptr<QObject> receiver;     // on the window thread: where the signals are handled
    platform::TraceRateLimit signalLines;  // window thread only
    std::thread watcher;
};

}  // namespace start
