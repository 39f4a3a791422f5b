// Switches between the wait cursor and the arrow for the study time.
#include "timers/busy_cursor.h"

BusyCursor::BusyCursor(HWND owner) : busyCursor(LoadCursorA(nullptr, IDC_WAIT)), window(owner) {}

void BusyCursor::setBusy() { SetCursor(busyCursor); }

// The arrow is loaded afresh each time.
void BusyCursor::setNormal() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }
