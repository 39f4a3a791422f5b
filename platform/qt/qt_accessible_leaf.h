// What the screen readers' parts of ours that hold nothing share: no Qt object behind them,
// no children, and no text a screen reader may set.
#pragma once

#include <QAccessibleInterface>

namespace platform::qt {

class QtAccessibleLeaf : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

}  // namespace platform::qt
