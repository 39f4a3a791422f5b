// A command item of a mirrored menu: its text, and its accelerator as a key sequence that Qt shows but never acts on.
#pragma once

#include <QAction>
#include <QString>

namespace platform::qt {

// Our items read "&New\tF2": the part after the tab names the accelerator. The action's text
// is the part before it and its shortcut the accelerator, so that the menu shows both and a
// screen reader hears the name and the key apart. The keys go through the program's
// accelerator table, not through Qt: the shortcut takes effect only where its widget has the
// focus, and even then the action ignores it. An accelerator Qt cannot read back as the same
// text stays in the action's text, as before.
class QtMenuCommand : public QAction {
public:
    QtMenuCommand(const QString& itemText, QObject* parent);

    void setItemText(const QString& itemText);

protected:
    bool event(QEvent* event) override;
};

}  // namespace platform::qt
