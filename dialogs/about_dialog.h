// The About box, dialog template 9022.
#pragma once

#include "dialogs/dialog.h"

class AboutDialog : public Dialog {
public:
    INT_PTR show(HWND owner) override;
};

INT_PTR aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
