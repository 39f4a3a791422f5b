// Preloaded into the game by test_wayland: Qt's Wayland event threads take a few milliseconds
// longer to drop a proxy, which widens the moment when a window hidden on the window thread
// meets the compositor's answer to its last frame (a crash of Qt 6.4 that the game must avoid).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <string.h>
#include <unistd.h>

struct wl_proxy;

enum { DELAY_US = 8000 };

void wl_proxy_destroy(struct wl_proxy* proxy) {
    static void (*destroy)(struct wl_proxy*);
    if (!destroy) {
        // libwayland-client comes with Qt's platform plugin, loaded on its own: not in the global scope.
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        destroy = (void (*)(struct wl_proxy*))dlsym(library, "wl_proxy_destroy");
    }
    char name[16] = "";
    pthread_getname_np(pthread_self(), name, sizeof name);
    if (strncmp(name, "WaylandEventThr", sizeof name) == 0) usleep(DELAY_US);
    destroy(proxy);
}
