// The My Letters box, dialog template MY_LETTERS_DIALOG_ID: the learner's progress in the
// current letter form, "Practise these" and "Forget my progress".
#pragma once

#include "dialogs/dialog.h"

class MyLettersDialog : public Dialog {
public:
    // IDC_PRACTISE when the learner chose "Practise these"; IDOK or IDCANCEL when the box was closed.
    INT_PTR show(HWND owner) override;
};

INT_PTR myLettersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
