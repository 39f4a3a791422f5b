// The main window for the screen readers: a frame with the window's title as its name, its
// menu bar and board as Qt finds them, and the board's status line after them.
#pragma once

#include <QAccessibleWidget>

namespace platform::qt {

class QtAccessibleStatus;
class QtMainWindow;

class QtAccessibleFrame : public QAccessibleWidget {
public:
    explicit QtAccessibleFrame(QtMainWindow* frame);
    ~QtAccessibleFrame() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QtAccessibleStatus* status() const;

private:
    QAccessible::Id statusId;
};

}  // namespace platform::qt
