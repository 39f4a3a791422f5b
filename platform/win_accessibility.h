// What a screen reader is told about a window's client area: the things drawn in it (the
// children, numbered 1, 2, ... in reading order), their names and places, which of them has
// the keyboard focus, and the texts the window shows for the user to take in. Ours, not Win32
// calls: on Windows the same picture is the client area's accessible object, answered through
// WM_GETOBJECT, with NotifyWinEvent for each change.
#pragma once

#include "platform/win_types.h"

// The client area itself, where a child is asked for (child id 0, as on Windows).
constexpr LONG ACCESSIBLE_SELF = 0;

// The client area holds child (1 or more) named name, drawn at area (client coordinates):
// adds it, or renames or moves it; telling the same again changes nothing. With ACCESSIBLE_SELF
// it names the client area itself, and area is not used.
void setAccessibleChild(HWND window, LONG child, const char* name, const RECT& area);
// The child has left the client area; if it had the keyboard focus, the area itself has it now.
void removeAccessibleChild(HWND window, LONG child);
// The keyboard focus is on the child (one the area holds), or with ACCESSIBLE_SELF on the area itself.
void focusAccessibleChild(HWND window, LONG child);
// A text the window has just shown for the user to take in (a status line): read out to
// them, each time it is shown, also when it is the same text again.
void announceAccessibleText(HWND window, const char* text);
