// The wait cursor shown while the study time runs.
#pragma once

#include "platform/win32.h"

class BusyCursor {
public:
    explicit BusyCursor(HWND window);
    void setBusy();
    void setNormal();

private:
    HCURSOR busyCursor;
    [[maybe_unused]] HWND window;   // the window it was made for: kept, though no operation reads it
};
