// A modal box shown from a dialog template.
#pragma once

#include "platform/win32.h"

class Dialog {
public:
    virtual INT_PTR show(HWND owner) = 0;
    virtual ~Dialog() = default;
};
