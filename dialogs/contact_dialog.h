// The Contact box, dialog template 9023.
#pragma once

#include "dialogs/dialog.h"

class ContactDialog : public Dialog {
public:
    INT_PTR show(HWND owner) override;
};

INT_PTR contactDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
