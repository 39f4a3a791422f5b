// What the About and Contact boxes share: closing on OK (1) and on Esc or the close box (2).
#include "dialogs/dialog.h"

INT_PTR answerOkCancel(HWND box, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;   // the focus goes to the first control that takes it: OK
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                EndDialog(box, IDOK);
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDCANCEL);
            }
            return TRUE;
        default:
            return FALSE;
    }
}
