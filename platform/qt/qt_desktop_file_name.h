// The program's desktop file named on its top-level windows, where Qt does not tell the window system itself.
#pragma once

class QWindow;

namespace platform::qt {

// On X11 (XWayland included), Qt gives the window its class but not the desktop file's name:
// sets _KDE_NET_WM_DESKTOP_FILE and _GTK_APPLICATION_ID to QGuiApplication::desktopFileName(),
// by which task bars and docks find the menu entry and its icon. On Wayland Qt sends the name
// itself, as the toplevel's app id; elsewhere this does nothing.
void nameDesktopFile(QWindow* window);

}  // namespace platform::qt
