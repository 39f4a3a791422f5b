// A modal dialog box built from one of our dialog templates.
#pragma once

#include <QDialog>
#include <QPoint>

#include "platform/resources/resources.h"
#include "platform/win_types.h"

class QEventLoop;

namespace platform::qt {

// Controls are placed in dialog units converted with the template font's metrics, mirrored
// in a right-to-left language (the first control's x counts from the right edge); each
// control's objectName is its id. Buttons, Esc and the close box reach the dialog
// procedure through platform::sendDialogMessage: WM_COMMAND for buttons and Esc, WM_CLOSE
// for the close box.
class QtModalDialog : public QDialog {
public:
    // origin: the screen point of the owner's client area, to which the template position is
    // relative. With ownCaption the box is frameless and draws its caption and frame itself
    // (QtDialogCaption), the controls below them; else the window system draws them. Either
    // way the box is a dialog of its owner (its transient parent) with only a close button.
    QtModalDialog(HWND dialog, const DialogTemplate& dialogTemplate, QWidget* owner, QPoint origin,
                  bool ownCaption = false);

    // Sends WM_INITDIALOG, shows the box and waits in a local event loop until EndDialog.
    void run();

    // Pixel lengths of dialog units in this box.
    int unitsToPixelsX(int units) const;
    int unitsToPixelsY(int units) const;

    void accept() override;   // Enter with no default button: IDOK
    void reject() override;   // Esc: IDCANCEL

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addControl(const DialogControlTemplate& control);
    // A control's place in the box: as given, or mirrored when the box runs right to left.
    QRect placed(const QRect& geometry) const;
    void sendCommand(int id);
    void finishIfEnded();

    HWND dialog;
    int baseWidth = 1;    // average character width of the dialog font
    int baseHeight = 1;   // its cell height
    QPoint contentOrigin;   // where the template's (0, 0) lies in the box: below its own caption, if any
    QEventLoop* runningLoop = nullptr;
};

}  // namespace platform::qt
