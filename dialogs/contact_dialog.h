// The Contact box, dialog template CONTACT_DIALOG_ID.
#pragma once

#include "dialogs/dialog.h"

class ContactDialog : public Dialog {
public:
    INT_PTR show(HWND owner) override;
};

INT_PTR contactDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
