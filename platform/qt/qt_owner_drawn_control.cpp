// Paints an owner-drawn control from the pixels its box's procedure draws (platform::drawOwnerDrawnControl).
#include "platform/qt/qt_owner_drawn_control.h"

#include <QPainter>

#include "platform/user/dialog_model.h"

namespace platform::qt {

QtOwnerDrawnControl::QtOwnerDrawnControl(HWND control, QWidget* parent) : QWidget(parent), control(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtOwnerDrawnControl::paintEvent(QPaintEvent*) {
    if (pixels.size() != size()) pixels = QImage(size(), QImage::Format_RGB32);
    if (pixels.isNull()) return;
    // The image's rows are packed: one row of 32-bit pixels follows another.
    static_assert(sizeof(uint32_t) == 4);
    if (pixels.bytesPerLine() != pixels.width() * 4) return;
    if (!drawOwnerDrawnControl(control, pixels.width(), pixels.height(), reinterpret_cast<uint32_t*>(pixels.bits()))) {
        pixels.fill(palette().color(QPalette::Window));
    }
    QPainter(this).drawImage(0, 0, pixels);
}

}  // namespace platform::qt
