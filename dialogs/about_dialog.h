// The About box, dialog template ABOUT_DIALOG_ID.
#pragma once

#include "dialogs/dialog.h"

class AboutDialog : public Dialog {
public:
    INT_PTR show(HWND owner) override;
};

INT_PTR aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
