// A read-only view of the modal dialogs that are open, for the window host and the tests.
#pragma once

#include <cstdint>

#include "platform/pixel_scale.h"
#include "platform/resources/resources.h"
#include "platform/win_types.h"

namespace platform {

// While DialogBoxParamA runs its box (null / 0 for any other handle):
const DialogTemplate* dialogTemplateOf(HWND dialog);
HWND dialogOwner(HWND dialog);
// The template entry of a control handle from GetDlgItem.
const DialogControlTemplate* dialogControlOf(HWND control);

// Has the procedure of an open box draw its owner-drawn control (SS_OWNERDRAW) of the given
// logical size at scale, through WM_DRAWITEM on a memory DC of that size, and copies what it
// drew into pixels (the device pixels, scale.toDevice(width) x scale.toDevice(height), a row
// after another). False, with pixels left as they were, for a handle that is no owner-drawn
// control of an open box.
bool drawOwnerDrawnControl(HWND control, int width, int height, PixelScale scale, uint32_t* pixels);
// InvalidateRect of a control: the host is asked to draw it again; false for no such control.
bool redrawOwnerDrawnControl(HWND control);

// How platform::sendDialogMessage (host.h) treats two messages, as the dialog manager would:
// - WM_INITDIALOG: the host passes 0, 0; the procedure receives the first WS_TABSTOP
//   control's handle as wParam and DialogBoxParamA's init parameter as lParam.
// - WM_CLOSE that the procedure leaves unhandled (answers FALSE) becomes WM_COMMAND IDCANCEL.

}  // namespace platform
