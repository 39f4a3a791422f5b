// The My Letters box: draws the picture on request, deals practice through its result, forgets behind a question.
#include "dialogs/my_letters_dialog.h"

#include "common/numbers.h"
#include "dialogs/my_letters_picture.h"
#include "progress/progress.h"
#include "settings/settings.h"

namespace {

// Only Yes goes on to empty the record; any other answer, including the 0 of a MessageBoxA that
// fails, leaves it as it was.
void forgetAfterAsking(HWND box) {
    // TRANSLATORS: the question before the record of the learner's letters is emptied.
    const int answer = MessageBoxA(box, translate("Forget everything Zarnelo has noticed about your letters? This cannot be undone."),
                                   translate("Forget my progress"), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return;
    forgetProgress();
    // The picture is owner-drawn: invalidating its control brings a new WM_DRAWITEM, which reads
    // the record afresh. Without this the old shades would stay until something else caused a
    // repaint.
    InvalidateRect(GetDlgItem(box, IDC_MY_LETTERS_PICTURE), nullptr, TRUE);
}

}  // namespace

// Blocks until myLettersDialogProc calls EndDialog, and returns the number given there, or -1 if
// the box could not be created.
INT_PTR MyLettersDialog::show(HWND owner) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(MY_LETTERS_DIALOG_ID), owner, myLettersDialogProc, 0);
}

INT_PTR myLettersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // FALSE leaves an item that is not the picture to the default handling.
            if (item == nullptr || item->CtlID != IDC_MY_LETTERS_PICTURE) return FALSE;
            drawMyLettersPicture(item->hDC, item->rcItem, progressRecord(), static_cast<LetterForm>(getLetterForm()));
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:
                // The command number itself becomes the result of show, which is how the caller
                // tells practice from a plain close.
                case IDC_PRACTISE: EndDialog(dialog, LOWORD(wParam)); break;
                case IDC_FORGET_PROGRESS: forgetAfterAsking(dialog); break;
                default: break;
            }
            return TRUE;
        default: return FALSE;
    }
}
