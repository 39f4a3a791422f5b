// Turns SIGTERM, SIGHUP and SIGINT into WM_CLOSE for the main window through a self-pipe read in the Qt event loop.
#include "start/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include "platform/host.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace start {

namespace {

constexpr int CLOSING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

int pipeWrite = -1;   // the handler's end of the pipe

// Only what is safe in a signal handler: one write, errno kept.
extern "C" void onClosingSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!write(pipeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        trace("termination signals: no pipe: %s; the signals end the program at once\n", std::strerror(errno));
        return;
    }
    pipeRead = ends[0];
    pipeWrite = ends[1];
    notifier = std::make_unique<QSocketNotifier>(pipeRead, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { onSignalled(); });
    struct sigaction action{};
    action.sa_handler = onClosingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored from the start stays ignored (nohup's SIGHUP, SIGINT of a job started
    // in the background by a shell).
    for (int number : CLOSING_SIGNALS) {
        struct sigaction inherited{};
        if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
        handled.push_back(number);
    }
}

TerminationSignals::~TerminationSignals() {
    if (!notifier) return;
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : handled) sigaction(number, &action, nullptr);
    notifier.reset();
    close(pipeRead);
    close(pipeWrite);
    pipeWrite = -1;
}

// On the window thread: a menu being tracked or a modal box would hold the close back, so
// they end first (a box as by its close box); then the main window closes as by its own.
void TerminationSignals::onSignalled() {
    unsigned char numbers[64];
    ssize_t got;
    while ((got = read(pipeRead, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < got; ++i) trace("received signal %d: closing the window\n", numbers[i]);
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) break;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal) break;   // it would not close now; its loop ends it
    }
    if (HWND window = platform::mainWindow()) PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace start
