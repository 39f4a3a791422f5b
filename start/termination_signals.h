// SIGTERM, SIGHUP and SIGINT close the main window as its close box does, so the program saves and ends with status 0.
#pragma once

#include <memory>
#include <vector>

class QSocketNotifier;

namespace start {

// While it lives, the three signals no longer end the process at once. The handler only
// writes the signal's number into a pipe; the window thread reads it in its event loop,
// ends any open menu or modal box, and posts WM_CLOSE to the main window. A signal that
// was ignored when the program started stays ignored. Needs a QApplication; one at a time.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool installed() const { return notifier != nullptr; }

private:
    void onSignalled();

    int pipeRead = -1;
    std::vector<int> handled;   // the signals whose handler this installed
    std::unique_ptr<QSocketNotifier> notifier;
};

}  // namespace start
