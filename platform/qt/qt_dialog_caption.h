// The caption a box draws itself on Wayland: its title and one close button, nothing to minimise or maximise.
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace platform::qt {

// A strip across the top of a frameless box. The close button closes the box as a close box
// would (a close event, which the box turns into WM_CLOSE); dragging the strip moves the box.
class QtDialogCaption : public QWidget {
public:
    QtDialogCaption(const QString& title, QWidget* box);

    // Whether boxes draw this caption: on Wayland, where Qt's own decoration offers minimise
    // and maximise on every window and the compositor has no say over them.
    static bool wanted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title;
    QToolButton* closer;
};

}  // namespace platform::qt
