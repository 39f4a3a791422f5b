// Builds a QDialog from a dialog template (push buttons, static texts, static icons) and runs it modally.
#include "platform/qt/qt_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include "platform/host.h"
#include "platform/qt/qt_dialog_caption.h"
#include "platform/qt/qt_dialog_role.h"
#include "platform/qt/qt_frame_settling.h"
#include "platform/qt/qt_line_wrap.h"
#include "platform/qt/qt_owner_drawn_control.h"
#include "platform/qt/qt_script_fonts.h"
#include "platform/testing.h"
#include "platform/win_user.h"

namespace platform::qt {

namespace {

constexpr int FRAME_WIDTH = 1;   // pixels of the frame a box with its own caption draws

int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

QFont dialogFont(const DialogTemplate& dialogTemplate) {
    QFont font = QApplication::font();
    const QString name = QString::fromUtf8(dialogTemplate.fontName ? dialogTemplate.fontName : "");
    // "MS Shell Dlg" names the desktop's dialog font, not a family: the application font stands in.
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) font.setFamily(name);
    if (dialogTemplate.pointSize > 0) font.setPointSizeF(dialogTemplate.pointSize * languageFontScale());
    return font;
}

bool isClass(const DialogControlTemplate& control, const char* name) {
    return control.className && QString::fromLatin1(control.className).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

QtModalDialog::QtModalDialog(HWND dialog, const DialogTemplate& dialogTemplate, QWidget* owner, QPoint origin,
                             bool ownCaption)
    // A title, a system menu and a close button, and no minimise or maximise button.
    : QDialog(owner, ownCaption ? Qt::Dialog | Qt::FramelessWindowHint
                                : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialog(dialog) {
    setModal(true);
    // The window system lays a title out the way its first letter runs: a right-to-left box
    // opens its title with a right-to-left mark, so that "Zarnelo کا تعارف" reads from the right.
    const QString title = QString::fromUtf8(dialogTemplate.title ? dialogTemplate.title : "");
    setWindowTitle(isRightToLeft() ? QChar(0x200F) + title : title);
    setFont(dialogFont(dialogTemplate));
    // The dialog base units: the average width of the alphabet's letters and the font's height.
    const QFontMetrics metrics(font());
    const int alphabetWidth = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth = std::max(1, (alphabetWidth / 26 + 1) / 2);
    baseHeight = std::max(1, metrics.height());

    QSize frame(0, 0);   // what the box's own caption and frame add to the template's size
    if (ownCaption) {
        auto* caption = new QtDialogCaption(windowTitle(), this);
        const int captionHeight = caption->sizeHint().height();
        caption->setGeometry(FRAME_WIDTH, FRAME_WIDTH, unitsToPixelsX(dialogTemplate.cx), captionHeight);
        contentOrigin = QPoint(FRAME_WIDTH, FRAME_WIDTH + captionHeight);
        frame = QSize(2 * FRAME_WIDTH, 2 * FRAME_WIDTH + captionHeight);
    }
    setFixedSize(QSize(unitsToPixelsX(dialogTemplate.cx), unitsToPixelsY(dialogTemplate.cy)) + frame);
    move(origin + QPoint(unitsToPixelsX(dialogTemplate.x), unitsToPixelsY(dialogTemplate.y)));
    for (const DialogControlTemplate& control : dialogTemplate.controls) addControl(control);
}

int QtModalDialog::unitsToPixelsX(int units) const { return mulDiv(units, baseWidth, 4); }
int QtModalDialog::unitsToPixelsY(int units) const { return mulDiv(units, baseHeight, 8); }

void QtModalDialog::addControl(const DialogControlTemplate& control) {
    const QRect geometry(contentOrigin + QPoint(unitsToPixelsX(control.x), unitsToPixelsY(control.y)),
                         QSize(unitsToPixelsX(control.cx), unitsToPixelsY(control.cy)));
    const QString text = QString::fromUtf8(control.text ? control.text : "");
    QWidget* widget = nullptr;
    if (isClass(control, "BUTTON")) {
        auto* button = new QPushButton(text, this);
        if ((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->setDefault(true);
        const int id = control.id;
        connect(button, &QPushButton::clicked, this, [this, id] { sendCommand(id); });
        button->setGeometry(placed(geometry));
        widget = button;
    } else if (isClass(control, "STATIC") && (control.style & SS_TYPEMASK) == SS_ICON) {
        auto* label = new QLabel(this);
        QPixmap icon;
        if (const BinaryResource* png = findBinaryResource("ICON", control.iconId)) {
            icon.loadFromData(png->data, static_cast<uint>(png->size), "PNG");
        }
        label->setPixmap(icon);
        label->setGeometry(placed(QRect(geometry.topLeft(), icon.isNull() ? geometry.size() : icon.size())));
        widget = label;
    } else if (isClass(control, "STATIC") && (control.style & SS_TYPEMASK) == SS_OWNERDRAW) {
        auto* picture = new QtOwnerDrawnControl(GetDlgItem(dialog, control.id), this);
        picture->setGeometry(placed(geometry));
        widget = picture;
    } else if (isClass(control, "STATIC")) {
        // Wrapped here, at spaces only, so that an address or a hyphened word stays whole.
        const QRect place = placed(geometry);
        auto* label = new QLabel(wrappedAtSpaces(text, QFontMetrics(font()), place.width()), this);
        label->setTextFormat(Qt::PlainText);
        const DWORD type = control.style & SS_TYPEMASK;
        const Qt::Alignment horizontal = type == SS_CENTER ? Qt::AlignHCenter
                                         : type == SS_RIGHT ? Qt::AlignRight
                                                                  : Qt::AlignLeft;
        // A mirrored box mirrors its texts' alignment too, whichever way each line runs.
        label->setAlignment(QStyle::visualAlignment(layoutDirection(), horizontal) | Qt::AlignTop);
        label->setGeometry(place);   // text below the control's edge is cut off
        widget = label;
    }
    if (!widget) return;
    widget->setObjectName(QString::number(control.id));
    widget->setVisible((control.style & WS_VISIBLE) != 0);
}

QRect QtModalDialog::placed(const QRect& geometry) const {
    if (!isRightToLeft()) return geometry;
    QRect mirrored = geometry;
    mirrored.moveLeft(width() - geometry.left() - geometry.width());
    return mirrored;
}

void QtModalDialog::run() {
    sendDialogMessage(dialog, WM_INITDIALOG, 0, 0);
    if (dialogEnded(dialog)) return;
    // Focus on the first control that takes it, the default button where there is one.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            button->setFocus();
            break;
        }
    }
    QtDialogRole::showAsDialog(this);
    raise();
    activateWindow();
    QEventLoop loop;
    runningLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    runningLoop = nullptr;
    hide();
}

void QtModalDialog::accept() { sendCommand(IDOK); }
void QtModalDialog::reject() { sendCommand(IDCANCEL); }

void QtModalDialog::closeEvent(QCloseEvent* event) {
    // The close box: WM_CLOSE, which the dialog manager turns into IDCANCEL when the procedure leaves it.
    event->ignore();
    sendDialogMessage(dialog, WM_CLOSE, 0, 0);
    finishIfEnded();
}

void QtModalDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (contentOrigin.isNull()) return;   // the window system draws the frame
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QtModalDialog::sendCommand(int id) {
    const LPARAM control = reinterpret_cast<LPARAM>(GetDlgItem(dialog, id));
    sendDialogMessage(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(id, BN_CLICKED)), control);
    finishIfEnded();
}

void QtModalDialog::finishIfEnded() {
    if (!dialogEnded(dialog)) return;
    settleFramesBeforeHide(this);
    hide();
    if (runningLoop) runningLoop->quit();
}

}  // namespace platform::qt
