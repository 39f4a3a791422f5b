// Holds back the input that would run something while the window thread only reads its input, and delivers it later in order.
#pragma once

#include <deque>
#include <memory>

#include <QObject>
#include <QPointer>

class QEvent;

namespace platform::qt {

// Installed on the application. While reading (a long task on the window thread asks
// whether a close waits, QtWindowHost::readPendingInput), clicks and keys on a client area
// pass on into the program's queue as ever, Alt+F4 still asks the window to close, and all
// other input (a click on the menu bar, a menu's key, F10) is held back, and with it all
// input after it, so that nothing changes its order. release() delivers what was held, in
// order: a menu that one of them opens takes the next ones.
class QtInputGate : public QObject {
public:
    QtInputGate();
    ~QtInputGate() override;
    QtInputGate(const QtInputGate&) = delete;
    QtInputGate& operator=(const QtInputGate&) = delete;

    void setReading(bool reading) { readingOnly = reading; }
    // Delivers what was held (nothing when nothing was).
    void release();
    bool holding() const { return !held.empty(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct HeldEvent {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    void deliver(HeldEvent& held);

    std::deque<HeldEvent> held;
    bool readingOnly = false;
    bool delivering = false;        // a held event is on its way: let it pass
};

}  // namespace platform::qt
