// The modal dialog role of GNOME's gtk_shell1 protocol, on the Wayland connection Qt made, for the one request it needs.
#include "platform/qt/qt_dialog_role.h"

#include <cstring>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace platform::qt {

namespace {

// The two interfaces as far as a client of their first version needs them: every request up
// to the one sent (a request's number is its place), and every event the compositor may send.
extern const wl_interface gtkSurfaceInterface;

const wl_interface* getGtkSurfaceTypes[] = {&gtkSurfaceInterface, &wl_surface_interface};
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const wl_message gtkShellRequests[] = {{"get_gtk_surface", "no", getGtkSurfaceTypes}};
const wl_message gtkShellEvents[] = {{"capabilities", "u", noTypes}};
const wl_interface gtkShellInterface = {"gtk_shell1", 1, 1, gtkShellRequests, 1, gtkShellEvents};

const wl_message gtkSurfaceRequests[] = {{"set_dbus_properties", "?s?s?s?s?s?s", noTypes}, {"set_modal", "", noTypes}};
const wl_message gtkSurfaceEvents[] = {{"configure", "a", noTypes}};
const wl_interface gtkSurfaceInterface = {"gtk_surface1", 1, 2, gtkSurfaceRequests, 1, gtkSurfaceEvents};

constexpr uint32_t GTK_SHELL_GET_GTK_SURFACE = 0;
constexpr uint32_t GTK_SURFACE_SET_MODAL = 1;

void onGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, gtkShellInterface.name) == 0) *static_cast<uint32_t*>(data) = name;
}
void onGlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {onGlobal, onGlobalRemoved};

}  // namespace

void QtDialogRole::showAsDialog(QWidget* box) {
    box->show();
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) new QtDialogRole(box);
}

QtDialogRole::QtDialogRole(QWidget* box) : QObject(box) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr || box->windowHandle() == nullptr) return;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* boxSurface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", box->windowHandle()));
    if (display == nullptr || boxSurface == nullptr) return;
    // The globals on a queue of our own, so that Qt's dispatching never sees our objects.
    queue = wl_display_create_queue(display);
    auto* ownDisplay = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ownDisplay), queue);
    wl_registry* registry = wl_display_get_registry(ownDisplay);
    uint32_t shellName = 0;
    wl_registry_add_listener(registry, &registryListener, &shellName);
    wl_display_roundtrip_queue(display, queue);
    if (shellName != 0) {
        shell = static_cast<wl_proxy*>(wl_registry_bind(registry, shellName, &gtkShellInterface, 1));
        surface = wl_proxy_marshal_constructor(shell, GTK_SHELL_GET_GTK_SURFACE, &gtkSurfaceInterface, nullptr, boxSurface);
        wl_proxy_marshal(surface, GTK_SURFACE_SET_MODAL);
        wl_display_flush(display);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ownDisplay);
}

QtDialogRole::~QtDialogRole() {
    if (surface != nullptr) wl_proxy_destroy(surface);
    if (shell != nullptr) wl_proxy_destroy(shell);
    if (queue != nullptr) wl_event_queue_destroy(queue);
}

}  // namespace platform::qt
