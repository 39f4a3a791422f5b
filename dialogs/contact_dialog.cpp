// The Contact box: template CONTACT_DIALOG_ID with its own procedure.
#include "dialogs/contact_dialog.h"

#include "common/numbers.h"

INT_PTR ContactDialog::show(HWND owner) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(CONTACT_DIALOG_ID), owner, contactDialogProc, 0);
}

INT_PTR contactDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    return answerOkCancel(dialog, message, wParam);
}
