// The main window's one BusyCursor (see window_cursor.h).
#include "app/window_cursor.h"

#include "timers/busy_cursor.h"

namespace {

BusyCursor* busyCursor = nullptr;

}  // namespace

void makeBusyCursor(HWND window) {
    busyCursor = new BusyCursor(window);
    busyCursor->setNormal();
}

BusyCursor* getBusyCursor() { return busyCursor; }

void deleteBusyCursor() {
    delete busyCursor;
    busyCursor = nullptr;
}
