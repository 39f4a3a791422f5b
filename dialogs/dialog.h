// A modal box shown from a dialog template.
#pragma once

#include "platform/win32.h"

class Dialog {
public:
    virtual INT_PTR show(HWND owner) = 0;
    virtual ~Dialog() = default;
};

// The procedure body of a box whose only control is OK: WM_INITDIALOG and WM_COMMAND answer
// TRUE (OK ends the box with 1, IDCANCEL with 2), every other message FALSE.
INT_PTR answerOkCancel(HWND box, UINT message, WPARAM wParam);
