// The session manager's save request, an exit with the main window open, and the loss of the Wayland display save the settings (session_end.h).
#include "start/session_end.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>
#include <QString>

#include "platform/host.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace start {

namespace {

// How long the thread that saw the display go waits for the window thread to save: longer
// than the longest the window thread is held (a sound, a one-second highlight).
constexpr auto SAVE_HANDOVER_WAIT = std::chrono::seconds(3);

std::thread::id windowThread;
QtMessageHandler previousMessageHandler = nullptr;

// The end of the process under the window is kept once, whoever sees it first.
std::atomic<bool> endKept{false};
std::mutex handoverMutex;
std::condition_variable handoverDone;
bool handedOverSaveDone = false;   // guarded by handoverMutex

void saveInMainWindow(const char* why) {
    HWND window = platform::mainWindow();
    if (window == nullptr) return;
    trace("%s: the main window keeps its settings\n", why);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
}

void keepEndOnce() {
    if (endKept.exchange(true)) return;
    endSessionOfMainWindow();
    traceFlush();
}

// Runs inside exit(): only on the window thread, whose program state it touches. The module
// state it needs (windows, the settings key, the command channel) is never destroyed, so
// it is still there whatever the order of the exit handlers.
extern "C" void onExit() {
    if (std::this_thread::get_id() != windowThread) return;
    keepEndOnce();
}

// Qt's Wayland client ends the process with _exit(1) right after this warning, from its
// event thread or the window thread: no exit handler runs. The window thread keeps the
// settings; another thread hands that to it and waits, so that _exit comes after the save.
bool tellsWaylandConnectionLost(const QString& message) {
    return message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void onDisplayLost() {
    if (std::this_thread::get_id() == windowThread) {
        keepEndOnce();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(handoverMutex);
        handedOverSaveDone = false;
    }
    QMetaObject::invokeMethod(
        qApp,
        [] {
            keepEndOnce();
            std::lock_guard<std::mutex> lock(handoverMutex);
            handedOverSaveDone = true;
            handoverDone.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(handoverMutex);
    if (!handoverDone.wait_for(lock, SAVE_HANDOVER_WAIT, [] { return handedOverSaveDone; })) {
        std::fputs("zarnelo: the display has gone and the window did not answer; the settings are not saved\n", stderr);
    }
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousMessageHandler) previousMessageHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtWarningMsg && tellsWaylandConnectionLost(message)) onDisplayLost();
}

}  // namespace

void endSessionOfMainWindow() {
    HWND window = platform::mainWindow();
    if (window == nullptr) return;
    trace("the process ends with the window open: the main window keeps its settings\n");
    SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
    if (auto destroying = platform::windowLifeObserver().destroying) destroying(window);
}

void watchSessionEnd() {
    windowThread = std::this_thread::get_id();
    auto* application = qGuiApp;
    QObject::connect(application, &QGuiApplication::commitDataRequest,
                     [](QSessionManager&) { saveInMainWindow("the desktop session ends"); });
    QObject::connect(application, &QCoreApplication::aboutToQuit, [] { saveInMainWindow("Qt quits"); });
    std::atexit(onExit);
    previousMessageHandler = qInstallMessageHandler(onQtMessage);
}

}  // namespace start
