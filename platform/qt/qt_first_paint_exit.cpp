// Ends the process right after the first paint reached the window system, for tools/measure-startup.sh.
#include "platform/qt/qt_first_paint_exit.h"

#include <cstdio>
#include <cstdlib>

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

bool firstShownPaintMade = false;

}  // namespace

void noteClientPainted(const QWindow* surface) {
    if (!exitRequested() || surface == nullptr) return;
    if (surface->isExposed()) firstShownPaintMade = true;   // else painted off screen only
}

void exitIfFirstPaintShown() {
    if (!firstShownPaintMade) return;
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace platform::qt
