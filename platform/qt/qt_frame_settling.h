// Before a shown window is hidden on Wayland: waits until the compositor has answered its last frame.
#pragma once

class QWidget;

namespace platform::qt {

// Qt 6.4's Wayland plugin takes the compositor's answer to a frame (the frame callback) on
// an event thread of its own, and destroys it there without the lock that hiding the window
// takes to destroy a callback still pending: when a hide meets the answer, both destroy it
// and the program aborts (wl_proxy_unref: Assertion `proxy->refcount > 0' failed). So before
// our code hides or destroys a window it asks the window and its child windows for an
// update, which that plugin delivers only once the pending answer has been handled, and
// waits for it (a moment at most: a window the compositor no longer draws gets no answer). The
// updates are not handed on, so nothing repaints and commits a new frame before the hide.
// Elsewhere than on Wayland it does nothing.
void settleFramesBeforeHide(QWidget* window);

}  // namespace platform::qt
