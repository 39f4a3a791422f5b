// The window's pixels in a backing store of their own, changed in place and flushed by the rectangle.
#include "platform/qt/qt_window_surface.h"

#include <cstring>

#include <QExposeEvent>
#include <QGuiApplication>
#include <QPainter>

namespace platform::qt {

namespace {

constexpr uint32_t OPAQUE_ALPHA = 0xFF000000u;

// Our pixels are 0x00RRGGBB, one to a device pixel. A store image of 32-bit xRGB pixels holds
// them as they are where the window system ignores the top byte: X11's 24-bit visual and the
// offscreen platform. Elsewhere (a compositor reading the byte as alpha) the store gets copies.
bool windowSystemIgnoresTopByte() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

bool isOurFormat(const QImage& image) {
    const QImage::Format format = image.format();
    return image.depth() == 32 && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                                   format == QImage::Format_ARGB32_Premultiplied);
}

PixelSurface surfaceOf(QImage& image, const PixelScale& scale) {
    if (image.isNull()) return {};
    return PixelSurface{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                        static_cast<int>(image.bytesPerLine() / 4), scale};
}

QSize atScale(const PixelScale& scale, QSize size) {
    return QSize(static_cast<int>(scale.toDevice(size.width())), static_cast<int>(scale.toDevice(size.height())));
}

}  // namespace

QtWindowSurface::QtWindowSurface(QWindow* parent, QSize size)
    : QWindow(parent), store(this), pixelSize(size), scale(pixelScaleOf(devicePixelRatio())) {
    setSurfaceType(QSurface::RasterSurface);
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    // Qt on Wayland sets no input region for the flag, and the subsurface would take every
    // click on the board. An input region outside the surface, which the compositor clips to
    // nothing, sends them to the client widget below.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) setMask(QRegion(-1, -1, 1, 1));
    if (parent != nullptr) parent->installEventFilter(this);
    // The window system may move the window to a screen of another ratio.
    connect(this, &QWindow::screenChanged, this, [this] { followDevicePixelRatio(); });
    makePixels();
}

// The store at the window's size and our pixels at the scale: the store's own image where it
// holds our pixels as they are, else an image of our own. Only where the window system
// ignores the top byte is the store's format worth a look; elsewhere (Wayland) the store has
// no paint device before the window is shown.
void QtWindowSurface::makePixels() {
    deviceSize = atScale(scale, pixelSize);
    lendsStore = false;
    if (windowSystemIgnoresTopByte()) {
        store.resize(pixelSize.isEmpty() ? QSize(1, 1) : pixelSize);   // a pixel at least, to see the store's format
        const QImage* image = storeImage();
        lendsStore = image != nullptr && !image->isNull() && isOurFormat(*image) &&
                     atScale(scale, store.size()) == image->size();
        if (pixelSize.isEmpty()) store.resize(pixelSize);
    } else {
        store.resize(pixelSize);
    }
    if (lendsStore) {
        ownPixels = QImage();
    } else {
        ownPixels = QImage(deviceSize, QImage::Format_RGB32);
        ownPixels.fill(0);
    }
}

QImage* QtWindowSurface::storeImage() {
    QPaintDevice* device = store.paintDevice();
    return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

PixelSurface QtWindowSurface::pixels() {
    if (!lendsStore) return surfaceOf(ownPixels, scale);
    QImage* image = storeImage();
    return image != nullptr ? surfaceOf(*image, scale) : PixelSurface{};
}

// The logical rectangles whose device pixels, by the window system's rounding of each edge,
// enclose the device ones.
QRegion QtWindowSurface::logicalRegion(const QRegion& device) const {
    if (scale.isOne()) return device;
    QRegion logical;
    for (const QRect& rect : device) {
        const int64_t left = scale.logicalAtOrBefore(rect.left());
        const int64_t top = scale.logicalAtOrBefore(rect.top());
        const int64_t right = scale.logicalAtOrAfter(static_cast<int64_t>(rect.left()) + rect.width());
        const int64_t bottom = scale.logicalAtOrAfter(static_cast<int64_t>(rect.top()) + rect.height());
        logical += QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top));
    }
    return logical;
}

PixelSurface QtWindowSurface::beginUpdate(const QRegion& areas) {
    if (!lendsStore) return surfaceOf(ownPixels, scale);
    store.beginPaint(logicalRegion(areas));
    updating = true;
    return pixels();
}

void QtWindowSurface::endUpdate() {
    if (!updating) return;
    store.endPaint();
    updating = false;
}

// Copies with their top byte set: Qt and the compositor take the store's as alpha. Row by row
// where the store has our pixels' size and a 32-bit format; else through a painter, which
// scales them to the store's ratio.
void QtWindowSurface::copyToStore(const QRegion& changed) {
    store.beginPaint(logicalRegion(changed));
    QImage* image = storeImage();
    if (image != nullptr && isOurFormat(*image) && image->size() == ownPixels.size()) {
        for (const QRect& rect : changed & QRect(QPoint(0, 0), ownPixels.size())) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                const auto* from = reinterpret_cast<const uint32_t*>(ownPixels.constScanLine(y)) + rect.left();
                auto* to = reinterpret_cast<uint32_t*>(image->scanLine(y)) + rect.left();
                for (int x = 0; x < rect.width(); ++x) to[x] = from[x] | OPAQUE_ALPHA;
            }
        }
    } else if (QPaintDevice* device = store.paintDevice()) {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const qreal ratio = scale.ratio();
        for (const QRect& rect : changed) {
            QImage part = ownPixels.copy(rect).convertToFormat(QImage::Format_ARGB32);
            part.setDevicePixelRatio(ratio);
            painter.drawImage(QPointF(rect.left() / ratio, rect.top() / ratio), part);
        }
    }
    store.endPaint();
}

// A child window shows with its parent. Qt on Wayland may never expose a subsurface made
// before its toplevel was first configured (Weston; GNOME until the window is activated),
// yet the subsurface's buffers reach the screen with the toplevel's.
bool QtWindowSurface::onScreen() const { return isExposed() || (parent() != nullptr && parent()->isExposed()); }

// The parent's exposure also comes at a new ratio where this window is told nothing.
bool QtWindowSurface::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || watched != parent()) return false;
    followDevicePixelRatio();
    if (!isExposed() && parent()->isExposed()) showAll();
    return false;
}

void QtWindowSurface::showChanged(const QRegion& changed) {
    if (changed.isEmpty() || !onScreen()) return;
    if (!lendsStore) copyToStore(changed);
    flush(changed);
}

void QtWindowSurface::flush(const QRegion& region) {
    store.flush(logicalRegion(region));
    if (onShown) onShown();
}

void QtWindowSurface::exposeEvent(QExposeEvent*) {
    followDevicePixelRatio();
    if (isExposed()) showAll();
}

void QtWindowSurface::showAll() {
    if (pixelSize.isEmpty()) return;
    const QRegion all(QRect(QPoint(0, 0), deviceSize));
    if (lendsStore) flush(all);
    else showChanged(all);
}

bool QtWindowSurface::event(QEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange) followDevicePixelRatio();
#endif
    if (event->type() == QEvent::ScreenChangeInternal) followDevicePixelRatio();
    return QWindow::event(event);
}

// A window moved to a screen of another ratio (or a screen whose ratio changed): the pixels
// are made anew at the new scale, and the platform draws the window again on them.
void QtWindowSurface::followDevicePixelRatio() {
    const PixelScale now = pixelScaleOf(devicePixelRatio());
    if (now == scale || updating) return;
    scale = now;
    makePixels();
    if (onScaleChanged) onScaleChanged();
}

void QtWindowSurface::resizeKeeping(QSize size) {
    if (size == pixelSize) return;
    const QRect kept(QPoint(0, 0), deviceSize.boundedTo(atScale(scale, size)));
    pixelSize = size;
    deviceSize = atScale(scale, size);
    if (!lendsStore) {
        ownPixels = ownPixels.copy(QRect(QPoint(0, 0), deviceSize));   // the new parts come out 0
        store.resize(size);
        return;
    }
    QImage keptPixels;
    if (QImage* image = storeImage(); image != nullptr && !kept.isEmpty()) keptPixels = image->copy(kept);
    store.resize(size);
    if (keptPixels.isNull()) return;
    store.beginPaint(logicalRegion(kept));
    if (QImage* image = storeImage(); image != nullptr && image->format() == keptPixels.format()) {
        const size_t rowBytes = static_cast<size_t>(kept.width()) * 4;
        for (int y = 0; y < kept.height(); ++y) std::memcpy(image->scanLine(y), keptPixels.constScanLine(y), rowBytes);
    }
    store.endPaint();
}

}  // namespace platform::qt
