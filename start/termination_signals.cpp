// Turns SIGTERM, SIGHUP and SIGINT into WM_CLOSE for the main window through a self-pipe watched by a thread of its own.
#include "start/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <QApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include "platform/host.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace start {

namespace {

constexpr int CLOSING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
constexpr unsigned char STOP_WATCHING = 0;   // no signal has the number 0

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
    receiver = std::make_unique<QObject>();
    watcher = std::thread([this] { watch(); });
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
    if (!receiver) return;
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : handled) sigaction(number, &action, nullptr);
    const unsigned char stop = STOP_WATCHING;
    while (write(pipeWrite, &stop, 1) < 0 && errno == EINTR) {
    }
    watcher.join();
    receiver.reset();   // a close still on its way to the window thread is dropped with it
    close(pipeRead);
    close(pipeWrite);
    pipeWrite = -1;
}

// The thread that reads the pipe hands each signal to the window thread as a queued call,
// which its event loop runs even while the window thread only reads its input (a long task
// asking whether a close waits): a signal never waits for a socket notifier to be served.
void TerminationSignals::watch() {
    for (;;) {
        pollfd watched{pipeRead, POLLIN, 0};
        if (poll(&watched, 1, -1) < 0 && errno != EINTR) return;
        unsigned char numbers[64];
        ssize_t got;
        while ((got = read(pipeRead, numbers, sizeof numbers)) > 0) {
            for (ssize_t i = 0; i < got; ++i) {
                if (numbers[i] == STOP_WATCHING) return;
                const int number = numbers[i];
                QMetaObject::invokeMethod(receiver.get(), [this, number] { onSignalled(number); }, Qt::QueuedConnection);
            }
        }
    }
}

// On the window thread: a menu being tracked or a modal box would hold the close back, so
// they end first (a box as by its close box); then the main window closes as by its own.
// A flood of signals costs a trace line a second.
void TerminationSignals::onSignalled(int number) {
    if (signalLines.allow()) {
        const unsigned held = signalLines.takeHeldBack();
        trace("received signal %d: closing the window%s\n", number,
              held == 0 ? "" : (" (and " + std::to_string(held) + " more signals)").c_str());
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
