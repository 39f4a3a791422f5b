// The About box: template ABOUT_DIALOG_ID with its own procedure.
#include "dialogs/about_dialog.h"

#include "common/numbers.h"

INT_PTR AboutDialog::show(HWND owner) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(ABOUT_DIALOG_ID), owner, aboutDialogProc, 0);
}

INT_PTR aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    return answerOkCancel(dialog, message, wParam);
}
