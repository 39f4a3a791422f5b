// The colours a person sees on the board, by the names the tests give them.
#pragma once

#include "platform/win32.h"

struct BoardColours {
    static constexpr COLORREF BLACK = RGB(0, 0, 0);
    static constexpr COLORREF WHITE = RGB(255, 255, 255);
    static constexpr COLORREF FACE_GREY = RGB(210, 210, 210);     // a card's face
    static constexpr COLORREF PANEL_GREY = RGB(225, 225, 225);    // the panel of a card's back
    static constexpr COLORREF FRAME_WHITE = RGB(250, 250, 250);   // the frame round the back's panel
    static constexpr COLORREF FOCUS_RED = RGB(250, 0, 0);
    static constexpr COLORREF HATCH_YELLOW = RGB(250, 250, 100);  // the highlight of a speaking card
};
