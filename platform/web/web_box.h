// The modal boxes of the page: a dialog built from its template and the message box, each an
// HTML box over the window (site/page.js) that holds the window thread until it closes.
#pragma once

#include "platform/resources/resources.h"
#include "platform/win_types.h"

namespace platform::web {

// Runs the dialog until EndDialog is called on it: WM_INITDIALOG first, then WM_COMMAND for
// each button pressed and WM_CLOSE for Esc, through platform::sendDialogMessage. Its
// owner-drawn controls (SS_OWNERDRAW) are canvases the procedure draws (WM_DRAWITEM) as it opens.
void runDialogBox(HWND dialog, const DialogTemplate& dialogTemplate);
// An open dialog's owner-drawn control is drawn again before the dialog next waits for the page.
void redrawBoxControl(HWND control);
// Shows text with the MB_ type's buttons and icon; the ID of the button pressed, or for Esc
// the cancelling answer (or the only one there is).
int runMessageBox(const char* text, const char* caption, UINT type);

}  // namespace platform::web
