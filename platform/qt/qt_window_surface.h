// A window's pixels and their one way to the screen: a child window over the client area with a backing store of its own.
#pragma once

#include <functional>

#include <QBackingStore>
#include <QImage>
#include <QRegion>
#include <QWindow>

#include "platform/host.h"

namespace platform::qt {

// The backing store's image is the window's pixels: the platform layer changes it between
// beginUpdate and endUpdate, and showChanged() sends the changed rectangles to the window system,
// nothing else. The window lies over the client widget and lets input pass through to it, on
// X11 and on Wayland alike.
// Where the store's image is not in our pixel format (or its top byte would be read as
// alpha), the pixels are an image of our own, copied into the store for what is shown.
//
// The pixels are device pixels: on a screen of device pixel ratio 2 the window of 784 x 542
// holds 1568 x 1084 of them, and the platform draws the board at that scale. Every region
// given to and taken from the platform is in device pixels; the window system is given
// logical ones that enclose them.
class QtWindowSurface : public QWindow {
public:
    QtWindowSurface(QWindow* parent, QSize size);

    PixelSurface pixels();   // for reading
    PixelSurface beginUpdate(const QRegion& areas);
    void endUpdate();
    // Sends changed to the window system now, if the window is on the screen (or its parent is).
    void showChanged(const QRegion& changed);
    // Resizes the pixels, keeping them at the top left; the new parts are left for the caller to fill.
    void resizeKeeping(QSize size);
    PixelScale pixelScale() const { return scale; }

    // Whether what is flushed reaches the screen: the window, or its parent, is exposed.
    bool onScreen() const;

    // Called after each flush that reached the screen.
    std::function<void()> onShown;
    // Called when the device pixel ratio changed (the window moved to another screen), after
    // the pixels were made anew, black, at the new scale.
    std::function<void()> onScaleChanged;

protected:
    void exposeEvent(QExposeEvent* event) override;
    bool event(QEvent* event) override;
    // The parent's exposure, where Qt never exposes this window itself.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAll();   // sends every pixel to the window system
    QImage* storeImage();
    void makePixels();
    void followDevicePixelRatio();
    void copyToStore(const QRegion& changed);
    QRegion logicalRegion(const QRegion& device) const;
    void flush(const QRegion& region);   // device pixels

    QBackingStore store;
    QSize pixelSize;           // logical
    PixelScale scale;
    QSize deviceSize;          // pixelSize at scale
    bool lendsStore = false;   // the store's image is the window's pixels
    QImage ownPixels;   // else these are, in our format
    bool updating = false;
};

}  // namespace platform::qt
