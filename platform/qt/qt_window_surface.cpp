// The window's pixels in a backing store of their own, changed in place and flushed by the rectangle.
#include "platform/qt/qt_window_surface.h"

#include <cstring>

#include <QExposeEvent>
#include <QGuiApplication>
#include <QPainter>

namespace platform::qt {

namespace {

// Our pixels are 0x00RRGGBB, one to a device pixel. A store image of 32-bit xRGB pixels at
// a device pixel ratio of 1 holds them as they are where the window system ignores the top
// byte: X11's 24-bit visual and the offscreen platform. Elsewhere (a compositor reading the
// byte as alpha, a scaled screen) the store gets copies.
bool windowSystemIgnoresTopByte() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

bool storeTakesOurPixels(const QImage* image) {
    if (image == nullptr || image->isNull() || image->depth() != 32 || image->devicePixelRatio() != 1.0) return false;
    const QImage::Format format = image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

PixelSurface surfaceOf(QImage& image) {
    if (image.isNull()) return {};
    return PixelSurface{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / 4)};
}

}  // namespace

QtWindowSurface::QtWindowSurface(QWindow* parent, QSize size) : QWindow(parent), store(this), pixelSize(size) {
    setSurfaceType(QSurface::RasterSurface);
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    // Qt on Wayland sets no input region for the flag, and the subsurface would take every
    // click on the board. An input region outside the surface, which the compositor clips to
    // nothing, sends them to the client widget below.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) setMask(QRegion(-1, -1, 1, 1));
    if (parent != nullptr) parent->installEventFilter(this);
    // Only where the window system ignores the top byte is the store's format worth a look;
    // elsewhere (Wayland) the store has no paint device before the window is shown.
    if (windowSystemIgnoresTopByte()) {
        store.resize(size.isEmpty() ? QSize(1, 1) : size);   // a pixel at least, to see the store's format
        lendsStore = storeTakesOurPixels(storeImage());
        if (size.isEmpty()) store.resize(size);
    } else {
        store.resize(size);
    }
    if (!lendsStore) {
        ownPixels = QImage(size, QImage::Format_RGB32);
        ownPixels.fill(0);
    }
}

QImage* QtWindowSurface::storeImage() {
    QPaintDevice* device = store.paintDevice();
    return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

PixelSurface QtWindowSurface::pixels() {
    if (!lendsStore) return surfaceOf(ownPixels);
    QImage* image = storeImage();
    return image != nullptr ? surfaceOf(*image) : PixelSurface{};
}

PixelSurface QtWindowSurface::beginUpdate(const QRegion& areas) {
    if (!lendsStore) return surfaceOf(ownPixels);
    store.beginPaint(areas);
    updating = true;
    return pixels();
}

void QtWindowSurface::endUpdate() {
    if (!updating) return;
    store.endPaint();
    updating = false;
}

// A child window shows with its parent. Qt on Wayland may never expose a subsurface made
// before its toplevel was first configured (Weston; GNOME until the window is activated),
// yet the subsurface's buffers reach the screen with the toplevel's.
bool QtWindowSurface::onScreen() const { return isExposed() || (parent() != nullptr && parent()->isExposed()); }

bool QtWindowSurface::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == parent() && !isExposed() && parent()->isExposed()) showAll();
    return false;
}

void QtWindowSurface::showChanged(const QRegion& changed) {
    if (changed.isEmpty() || !onScreen()) return;
    if (!lendsStore) {
        // Copies with their top byte set: Qt and the compositor take the store's as alpha.
        store.beginPaint(changed);
        QPainter painter(store.paintDevice());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& rect : changed) {
            painter.drawImage(rect.topLeft(), ownPixels.copy(rect).convertToFormat(QImage::Format_ARGB32));
        }
        painter.end();
        store.endPaint();
    }
    flush(changed);
}

void QtWindowSurface::flush(const QRegion& region) {
    store.flush(region);
    if (onShown) onShown();
}

void QtWindowSurface::exposeEvent(QExposeEvent*) {
    if (isExposed()) showAll();
}

void QtWindowSurface::showAll() {
    if (pixelSize.isEmpty()) return;
    const QRegion all(QRect(QPoint(0, 0), pixelSize));
    if (lendsStore) flush(all);
    else showChanged(all);
}

void QtWindowSurface::resizeKeeping(QSize size) {
    if (size == pixelSize) return;
    const QRect kept(QPoint(0, 0), pixelSize.boundedTo(size));
    pixelSize = size;
    if (!lendsStore) {
        ownPixels = ownPixels.copy(QRect(QPoint(0, 0), size));   // the new parts come out 0
        store.resize(size);
        return;
    }
    QImage keptPixels;
    if (QImage* image = storeImage(); image != nullptr && !kept.isEmpty()) keptPixels = image->copy(kept);
    store.resize(size);
    if (keptPixels.isNull()) return;
    store.beginPaint(kept);
    if (QImage* image = storeImage(); image != nullptr && image->format() == keptPixels.format()) {
        const size_t rowBytes = static_cast<size_t>(kept.width()) * 4;
        for (int y = 0; y < kept.height(); ++y) std::memcpy(image->scanLine(y), keptPixels.constScanLine(y), rowBytes);
    }
    store.endPaint();
}

}  // namespace platform::qt
