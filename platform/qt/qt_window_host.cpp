// The Qt window host: windows, painting, menus, cursor, message boxes and modal dialogs for the platform layer.
#include "platform/qt/qt_window_host.h"

#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_client_widget.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_dialog_caption.h"
#include "platform/qt/qt_frame_settling.h"
#include "platform/qt/qt_input_gate.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_window_surface.h"
#include "platform/resources/resources.h"
#include "platform/user/dialog_model.h"

namespace platform::qt {

QtWindowHost::QtWindowHost()
    : boxesDrawTheirCaption(QtDialogCaption::wanted()), inputGate(std::make_unique<QtInputGate>()) {
    installAccessibleInterfaces();
}

QtWindowHost::~QtWindowHost() {
    if (waitCursor) QApplication::restoreOverrideCursor();
}

bool QtWindowHost::createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HMENU menu) {
    if (!window || clientWidth < 0 || clientHeight < 0) return false;
    windows[window] = std::make_unique<QtMainWindow>(window, QString::fromUtf8(title ? title : ""),
                                                      QSize(clientWidth, clientHeight), menu);
    return true;
}

PixelScale QtWindowHost::windowScale(HWND window) const {
    QtMainWindow* widget = windowFor(window);
    return widget ? widget->surface()->pixelScale() : PixelScale{};
}

void QtWindowHost::destroyWindow(HWND window) {
    auto found = windows.find(window);
    if (found == windows.end()) return;
    std::unique_ptr<QtMainWindow> widget = std::move(found->second);
    windows.erase(found);
    settleFramesBeforeHide(widget.get());
    widget->hide();
}

void QtWindowHost::showWindow(HWND window, int showCommand) {
    QtMainWindow* widget = windowFor(window);
    if (!widget) return;
    switch (showCommand) {
    case SW_HIDE: widget->hide(); return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: widget->showMinimized(); return;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    default: widget->show(); break;
    }
    widget->raise();
    widget->activateWindow();
    widget->client()->setFocus();
}

void QtWindowHost::setIcon(HWND window, const unsigned char* png, size_t size) {
    QtMainWindow* widget = windowFor(window);
    if (!widget || !png || size == 0) return;
    QPixmap pixmap;
    if (pixmap.loadFromData(png, static_cast<uint>(size), "PNG")) widget->setWindowIcon(QIcon(pixmap));
}

void QtWindowHost::processEvents() {
    flushPresented();
    if (readingInput) return;
    // What a task that only read its input left: the size first, then the held input.
    for (const auto& entry : windows) entry.second->client()->reportHeldSize();
    inputGate->release();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // An open menu is modal, as the program expects: the window thread waits in it until it
    // closes, and the command it chose is in the queue by then.
    while (QApplication::activePopupWidget() && anyWindowVisible()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    noteShownPaint();
}

// Input goes into the queue, and the close requests with it; no menu opens (its click or key
// waits in the gate), no size is told, and the socket notifiers (the session manager, other
// programs on the bus) wait too. Posted events still run: a signal's close comes that way.
void QtWindowHost::readPendingInput() {
    if (readingInput) return;
    readingInput = true;
    for (const auto& entry : windows) entry.second->client()->holdSizeReports(true);
    inputGate->setReading(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    inputGate->setReading(false);
    for (const auto& entry : windows) entry.second->client()->holdSizeReports(false);
    readingInput = false;
}

namespace {

QRegion regionOf(const std::vector<RECT>& rects) {
    QRegion region;
    for (const RECT& r : rects) region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return region;
}

}  // namespace

PixelSurface QtWindowHost::windowSurface(HWND window) {
    QtMainWindow* widget = windowFor(window);
    return widget ? widget->surface()->pixels() : PixelSurface{};
}

PixelSurface QtWindowHost::beginUpdate(HWND window, const std::vector<RECT>& areas) {
    QtMainWindow* widget = windowFor(window);
    return widget ? widget->surface()->beginUpdate(regionOf(areas)) : PixelSurface{};
}

void QtWindowHost::endUpdate(HWND window) {
    if (QtMainWindow* widget = windowFor(window)) widget->surface()->endUpdate();
}

void QtWindowHost::present(HWND window, const RECT&, const std::vector<RECT>& changed) {
    QtMainWindow* widget = windowFor(window);
    if (!widget || changed.empty()) return;
    widget->surface()->showChanged(regionOf(changed));
}

// Qt's windows are the window thread's: a sound thread's wait shows nothing of its own.
void QtWindowHost::flushPresented() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    for (const auto& entry : windows) entry.second->surface()->showPending();
    noteShownPaint();
}

void QtWindowHost::menuChanged(HWND window, HMENU menu) {
    if (QtMainWindow* widget = windowFor(window)) widget->menuChanged(menu);
}

// The override cursor covers every window and is set on the window system at once, so
// it shows even when the window thread sleeps right after.
void QtWindowHost::setCursor(CursorShape shape) {
    const bool wait = shape == CursorShape::Wait;
    if (wait == waitCursor) return;
    waitCursor = wait;
    if (wait) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else QApplication::restoreOverrideCursor();
}

int QtWindowHost::messageBox(HWND owner, const char* text, const char* caption, UINT type) {
    QtMainWindow* ownerWidget = windowFor(owner);
    flushPresented();
    const int answer = showMessageBox(ownerWidget, text, caption, type);
    giveBackKeyboard(ownerWidget);
    return answer;
}

bool QtWindowHost::runDialog(HWND dialog, HWND owner, const DialogTemplate& dialogTemplate) {
    QtMainWindow* ownerWidget = windowFor(owner);
    flushPresented();
    const QPoint origin = ownerWidget ? ownerWidget->clientOrigin() : QPoint(0, 0);
    {
        QtModalDialog box(dialog, dialogTemplate, ownerWidget, origin, boxesDrawTheirCaption);
        QtModalDialog* outer = std::exchange(openBox, &box);
        box.run();
        openBox = outer;
    }
    giveBackKeyboard(ownerWidget);
    return true;
}

// The control's widget is the open box's child named by the control's id.
void QtWindowHost::redrawControl(HWND control) {
    const DialogControlTemplate* entry = dialogControlOf(control);
    if (openBox == nullptr || entry == nullptr) return;
    if (QWidget* widget = openBox->findChild<QWidget*>(QString::number(entry->id))) widget->update();
}

void QtWindowHost::accessibleChanged(HWND window, AccessibleChange change, LONG child) {
    if (QtMainWindow* widget = windowFor(window)) tellScreenReaders(widget, change, child);
}

// Without a window manager nobody hands the keyboard back to the owner when a box closes.
void QtWindowHost::giveBackKeyboard(QtMainWindow* owner) {
    if (!owner || !owner->isVisible()) return;
    owner->activateWindow();
    owner->client()->setFocus();
}

QtMainWindow* QtWindowHost::windowFor(HWND window) const {
    auto found = windows.find(window);
    return found == windows.end() ? nullptr : found->second.get();
}

void QtWindowHost::noteShownPaint() {
    bool shown = false;
    for (const auto& entry : windows) shown = entry.second->takeShownPaint() || shown;
    if (shown && afterShownPaint) afterShownPaint();
}

bool QtWindowHost::anyWindowVisible() const {
    for (const auto& entry : windows) {
        if (entry.second->isVisible()) return true;
    }
    return false;
}

bool QtWindowHost::isExposed(HWND window) const {
    QtMainWindow* widget = windowFor(window);
    return widget != nullptr && widget->windowHandle() != nullptr && widget->windowHandle()->isExposed();
}

bool QtWindowHost::resizeWindow(HWND window, int width, int height) {
    QtMainWindow* widget = windowFor(window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!widget || !screen || width > screen->size().width() || height > screen->size().height()) return false;
    widget->resize(width, height);
    return true;
}

// Reading a pixel back is a round trip: the server answers after the requests before it.
void QtWindowHost::waitUntilDrawn(HWND window) {
    flushPresented();
    QtMainWindow* widget = windowFor(window);
    if (QScreen* screen = QGuiApplication::primaryScreen(); widget && screen) screen->grabWindow(widget->winId(), 0, 0, 1, 1);
}

}  // namespace platform::qt
