// The session manager's save request and an exit with the main window open save the settings (session_end.h).
#include "start/session_end.h"

#include <cstdlib>
#include <thread>

#include <QGuiApplication>
#include <QSessionManager>

#include "platform/host.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace start {

namespace {

std::thread::id windowThread;

void saveInMainWindow(const char* why) {
    HWND window = platform::mainWindow();
    if (window == nullptr) return;
    trace("%s: the main window keeps its settings\n", why);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
}

// Runs inside exit(): only on the window thread, whose program state it touches. The module
// state it needs (windows, the settings key, the command channel) is never destroyed, so
// it is still there whatever the order of the exit handlers.
extern "C" void onExit() {
    if (std::this_thread::get_id() != windowThread) return;
    endSessionOfMainWindow();
    traceFlush();
}

}  // namespace

void endSessionOfMainWindow() {
    HWND window = platform::mainWindow();
    if (window == nullptr) return;
    saveInMainWindow("the process ends with the window open");
    if (auto destroying = platform::windowLifeObserver().destroying) destroying(window);
}

void watchSessionEnd() {
    windowThread = std::this_thread::get_id();
    auto* application = qGuiApp;
    QObject::connect(application, &QGuiApplication::commitDataRequest,
                     [](QSessionManager&) { saveInMainWindow("the desktop session ends"); });
    QObject::connect(application, &QCoreApplication::aboutToQuit, [] { saveInMainWindow("Qt quits"); });
    std::atexit(onExit);
}

}  // namespace start
