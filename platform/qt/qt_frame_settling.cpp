// Waits for the compositor's answer to a window's last frame before the window is hidden (Qt 6.4 on Wayland).
#include "platform/qt/qt_frame_settling.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace platform::qt {

namespace {

constexpr int MAX_WAIT_MS = 200;

// Notes the update requests that reach the windows it watches, and keeps them from the
// windows: a widget's window would repaint on one, and so commit a frame of its own.
class UpdateWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest) return false;
        bool ours = false;
        for (Watched& entry : windows) {
            if (entry.window == watched) entry.updated = ours = true;
        }
        return ours;
    }

    struct Watched {
        QPointer<QWindow> window;
        bool updated = false;
    };
    std::vector<Watched> windows;
};

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void settleFramesBeforeHide(QWidget* widget) {
    if (widget == nullptr || !onWayland() || !widget->isVisible()) return;
    QWindow* top = widget->windowHandle();
    if (top == nullptr) return;
    UpdateWatcher watcher;
    watcher.windows.push_back({top});
    for (QWindow* child : top->findChildren<QWindow*>()) watcher.windows.push_back({child});
    for (UpdateWatcher::Watched& entry : watcher.windows) entry.window->installEventFilter(&watcher);

    for (UpdateWatcher::Watched& entry : watcher.windows) {
        entry.updated = !entry.window->isExposed();   // the compositor answers no frame of a window it does not show
        if (!entry.updated) entry.window->requestUpdate();
    }
    auto allUpdated = [&watcher] {
        for (const UpdateWatcher::Watched& entry : watcher.windows) {
            if (!entry.updated && entry.window) return false;
        }
        return true;
    };
    QElapsedTimer elapsed;
    elapsed.start();
    while (!allUpdated() && elapsed.elapsed() < MAX_WAIT_MS) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    for (UpdateWatcher::Watched& entry : watcher.windows) {
        if (entry.window) entry.window->removeEventFilter(&watcher);
    }
}

}  // namespace platform::qt
