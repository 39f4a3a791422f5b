// Ends the process right after the first paint reached the window system, for tools/measure-startup.sh.
#include "platform/qt/qt_first_paint_exit.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace platform::qt {

namespace {

bool exitRequested() {
    static const bool requested = [] {
        const char* value = std::getenv("ZARNELO_EXIT_AFTER_FIRST_PAINT");
        return value != nullptr && value[0] == '1';
    }();
    return requested;
}

}  // namespace

void noteClientPainted(QWidget* client) {
    if (!exitRequested() || client == nullptr) return;
    const QWindow* window = client->window()->windowHandle();
    if (window == nullptr || !window->isExposed()) return;   // painted into the backing store only
    static bool queued = false;
    if (queued) return;
    queued = true;
    // Queued: runs once the repaint that called us has been flushed. The X server handles
    // the flushed requests before it sees the connection close.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            std::fflush(stdout);
            std::_Exit(0);
        },
        Qt::QueuedConnection);
}

}  // namespace platform::qt
