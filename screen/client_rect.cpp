// The client rectangle of a window, read fresh (see client_rect.h).
#include "screen/client_rect.h"

RECT clientRectOf(HWND window) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(window, &rect);
    return rect;
}
