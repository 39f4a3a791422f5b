// A box shown as a dialog of its window, in the words each window system understands.
#pragma once

#include <QObject>

class QWidget;
struct wl_event_queue;
struct wl_proxy;

namespace platform::qt {

// Qt tells the window system a box's parent itself: the transient parent on X11, the
// toplevel's parent on Wayland. GNOME's compositor centres a box over its parent only when it
// is a modal dialog, which a Wayland client says with the gtk_shell1 protocol that Qt does not
// speak: where the compositor offers it, the box says it here, before its first frame. The
// objects live as long as the box (a child of it).
class QtDialogRole : public QObject {
public:
    // Shows box (a top-level widget with a parent window) and gives it the dialog role.
    static void showAsDialog(QWidget* box);
    ~QtDialogRole() override;

private:
    explicit QtDialogRole(QWidget* box);

    wl_event_queue* queue = nullptr;   // ours, apart from Qt's, never dispatched after the binding
    wl_proxy* shell = nullptr;
    wl_proxy* surface = nullptr;
};

}  // namespace platform::qt
