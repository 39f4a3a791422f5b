// Keeps the settings when the process ends under the program: the desktop session's end and the loss of the display (X11 or Wayland).
#pragma once

namespace start {

// Asks the main window to keep what it would keep at its destruction (WM_ENDSESSION with
// TRUE and ENDSESSION_CRITICAL: the process ends right after, so the setting commands still
// in its queue count too) and tells the window-life observer that the window goes, so the
// command socket is removed. Nothing without a main window. Window thread only.
void endSessionOfMainWindow();

// Once a QApplication exists: the session manager's request to save (commitDataRequest) and
// Qt's aboutToQuit send WM_ENDSESSION to the main window; and should the process exit while
// the main window is still open (Qt ends it with exit(1) when the connection to the X server
// breaks), endSessionOfMainWindow runs first. So it does when Qt says the Wayland
// connection broke, just before its _exit(1), which runs no exit handler: from another
// thread the window thread is asked to do it and waited for. Call once, from the window thread.
void watchSessionEnd();

}  // namespace start
