// window_probe: what the end-to-end tests ask of the running game's window under Wine, the way
// another program on Windows would: where its client area lies on the screen, and a client
// area of a given size.
//   window_probe client        prints "left top width height" of the client area, in screen pixels
//   window_probe resize W H    gives it a client area of W x H pixels
// Exits 1 when no game runs, 2 for other arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/numbers.h"

namespace {

RECT clientOnScreen(HWND game) {
    RECT client;
    GetClientRect(game, &client);
    POINT origin{0, 0};
    ClientToScreen(game, &origin);
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

int resize(HWND game, int width, int height) {
    // The menu bar may wrap when the width changes: ask again until the client area fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        RECT client;
        RECT outer;
        GetClientRect(game, &client);
        if (client.right == width && client.bottom == height) return 0;
        GetWindowRect(game, &outer);
        SetWindowPos(game, nullptr, 0, 0, (outer.right - outer.left) + width - client.right,
                     (outer.bottom - outer.top) + height - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client;
    GetClientRect(game, &client);
    std::fprintf(stderr, "window_probe: the client area stays %ld x %ld\n", client.right, client.bottom);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    HWND game = FindWindowA(MAIN_WINDOW_CLASS, nullptr);
    if (game == nullptr) {
        std::fputs("window_probe: no game is running\n", stderr);
        return 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "client") == 0) {
        const RECT client = clientOnScreen(game);
        std::printf("%ld %ld %ld %ld\n", client.left, client.top, client.right - client.left, client.bottom - client.top);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "resize") == 0) return resize(game, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fputs("usage: window_probe client | resize WIDTH HEIGHT\n", stderr);
    return 2;
}
