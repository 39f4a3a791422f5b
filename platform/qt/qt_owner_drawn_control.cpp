// Paints an owner-drawn control from the pixels its box's procedure draws (platform::drawOwnerDrawnControl).
#include "platform/qt/qt_owner_drawn_control.h"

#include <QPainter>

#include "platform/pixel_scale.h"
#include "platform/user/dialog_model.h"

namespace platform::qt {

QtOwnerDrawnControl::QtOwnerDrawnControl(HWND control, QWidget* parent) : QWidget(parent), control(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Drawn at the screen's device pixels, as the board is, so that its letters are as sharp.
void QtOwnerDrawnControl::paintEvent(QPaintEvent*) {
    const PixelScale scale = pixelScaleOf(devicePixelRatioF());
    const QSize device(static_cast<int>(scale.toDevice(width())), static_cast<int>(scale.toDevice(height())));
    if (pixels.size() != device) pixels = QImage(device, QImage::Format_RGB32);
    if (pixels.isNull()) return;
    // The image's rows are packed: one row of 32-bit pixels follows another.
    static_assert(sizeof(uint32_t) == 4);
    if (pixels.bytesPerLine() != pixels.width() * 4) return;
    if (!drawOwnerDrawnControl(control, width(), height(), scale, reinterpret_cast<uint32_t*>(pixels.bits()))) {
        pixels.fill(palette().color(QPalette::Window));
    }
    QPainter(this).drawImage(rect(), pixels);
}

}  // namespace platform::qt
