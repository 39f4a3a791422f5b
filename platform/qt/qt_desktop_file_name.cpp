// Sets the desktop file's name as properties of an X11 window, through Qt's own connection to the X server.
#include "platform/qt/qt_desktop_file_name.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

namespace platform::qt {

namespace {

// Waits for the X server's answer, one round trip per name; a failed request gives XCB_ATOM_NONE,
// which the caller must check.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    // The 0 (only_if_exists) has the server create an atom that no client has named yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // xcb allocates the reply with malloc and leaves it to the caller; freeing null is harmless.
    std::free(reply);
    return atom;
}

}  // namespace

void nameDesktopFile(QWindow* window) {
    // Null on any platform plugin but X11, so the test below ends the call there.
    auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
    if (window == nullptr || x11 == nullptr || x11->connection() == nullptr || name.isEmpty()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"}) {
        const xcb_atom_t atom = atomNamed(connection, property);
        if (atom == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE) continue;
        // Format 8 makes the length a count of bytes, not letters: "café" is 5 in UTF-8. winId()
        // creates the native window if there is none yet.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, utf8, 8,
                            static_cast<uint32_t>(name.size()), name.constData());
    }
    // xcb only queues the property changes; without the flush they could wait in its buffer.
    xcb_flush(connection);
}

}  // namespace platform::qt
