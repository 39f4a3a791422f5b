// Maps the MB_ button and icon flags onto QMessageBox and its answer back onto the ID values.
#include "platform/qt/qt_message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "platform/qt/qt_dialog_role.h"

namespace platform::qt {

namespace {

constexpr UINT MB_TYPE_MASK = 0x0F;
constexpr UINT MB_ICON_MASK = 0xF0;
constexpr UINT MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONASTERISK = 0x40;
constexpr int IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<ButtonChoice> buttonsFor(UINT type) {
    switch (type & MB_TYPE_MASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconFor(UINT type) {
    switch (type & MB_ICON_MASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int showMessageBox(QWidget* owner, const char* text, const char* caption, UINT type) {
    const std::vector<ButtonChoice> choices = buttonsFor(type);
    QMessageBox::StandardButtons buttons;
    for (const ButtonChoice& choice : choices) buttons |= choice.button;
    QMessageBox box(iconFor(type), QString::fromUtf8(caption ? caption : "Error"), QString::fromUtf8(text ? text : ""),
                    buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(choices.front().button);
    // Shown as a dialog of its window before exec() runs it, modal as exec() would make it.
    box.setWindowModality(Qt::ApplicationModal);
    QtDialogRole::showAsDialog(&box);
    const int answer = box.exec();
    for (const ButtonChoice& choice : choices) {
        if (answer == choice.button) return choice.id;
    }
    // Closed with Esc or the close box: the cancelling answer, or the only one there is.
    return choices.size() == 1 ? choices.front().id : (type & MB_TYPE_MASK) == MB_YESNO ? IDNO : IDCANCEL;
}

}  // namespace platform::qt
