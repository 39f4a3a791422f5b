// Ends the process right after the first paint reached the window system, for tools/measure-startup.sh.
#include "start/first_paint_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_window_host.h"

namespace start {

void exitAfterFirstPaintIfAsked(platform::qt::QtWindowHost& host) {
    const char* value = std::getenv("ZARNELO_EXIT_AFTER_FIRST_PAINT");
    if (value == nullptr || value[0] != '1') return;
    host.afterShownPaint = [] {
        std::fflush(stdout);
        std::_Exit(0);
    };
}

}  // namespace start
