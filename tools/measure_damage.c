/* Runs a command and reports what the X server repainted meanwhile in a window: X DAMAGE's rectangles, summed.
 *
 *   measure-damage [-a WIDTHxHEIGHT] [-q QUIET_MS] [-t TIMEOUT_MS] [-p X,Y -b RRGGBB] WINDOW COMMAND [ARG...]
 *
 * WINDOW is an X window id (as xdotool prints it) or "root" for the whole screen. The
 * damage object reports every rectangle drawn into the window or its children (raw
 * rectangles, not merged), so the sum is what the server repainted, overlaps counted each
 * time. The clock starts just before COMMAND is started; the run ends when COMMAND has
 * exited and no damage came for QUIET_MS (default 500), or after TIMEOUT_MS (default 20000).
 * With -p the pixel at X,Y of the window is read after each damage event, and the time is
 * reported when it first shows a colour other than RRGGBB after having shown RRGGBB (the
 * background): e.g. a card placed where a board was cleared. With -a the damaged area is
 * also given as a multiple of WIDTH x HEIGHT (the client area). One line is printed:
 *   events N pixels P [ratio R] first_ms F last_ms L [pixel_ms T]
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static unsigned long pixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

static void usage(void) {
    fprintf(stderr, "usage: measure-damage [-a WxH] [-q QUIET_MS] [-t TIMEOUT_MS] [-p X,Y -b RRGGBB] WINDOW COMMAND [ARG...]\n");
    exit(2);
}

int main(int argc, char** argv) {
    long areaWidth = 0, areaHeight = 0;
    double quietMs = 500, timeoutMs = 20000;
    int watchX = -1, watchY = -1;
    unsigned long background = 0;
    int option;
    while ((option = getopt(argc, argv, "+a:q:t:p:b:")) != -1) {
        switch (option) {
        case 'a': if (sscanf(optarg, "%ldx%ld", &areaWidth, &areaHeight) != 2) usage(); break;
        case 'q': quietMs = atof(optarg); break;
        case 't': timeoutMs = atof(optarg); break;
        case 'p': if (sscanf(optarg, "%d,%d", &watchX, &watchY) != 2) usage(); break;
        case 'b': background = strtoul(optarg, NULL, 16); break;
        default: usage();
        }
    }
    if (argc - optind < 2) usage();

    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "measure-damage: cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        fprintf(stderr, "measure-damage: the X server has no DAMAGE extension\n");
        return 1;
    }
    const char* name = argv[optind];
    Window window = strcmp(name, "root") == 0 ? DefaultRootWindow(display) : (Window)strtoul(name, NULL, 0);
    Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display)) {   /* whatever was drawn before the command */
        XEvent event;
        XNextEvent(display, &event);
    }
    int seenBackground = watchX >= 0 && pixelAt(display, window, watchX, watchY) == background;

    const double start = nowMs();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[optind + 1], argv + optind + 1);
        perror("measure-damage: exec");
        _exit(127);
    }
    long events = 0;
    double pixels = 0, first = -1, last = -1, pixelShown = -1;
    int running = 1;
    double lastActivity = nowMs();
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            const XDamageNotifyEvent* notify = (const XDamageNotifyEvent*)&event;
            const double at = nowMs() - start;
            ++events;
            pixels += (double)notify->area.width * notify->area.height;
            if (first < 0) first = at;
            last = at;
            lastActivity = nowMs();
            if (watchX >= 0 && pixelShown < 0) {
                const unsigned long pixel = pixelAt(display, window, watchX, watchY);
                if (!seenBackground) seenBackground = pixel == background;
                else if (pixel != background) pixelShown = nowMs() - start;
            }
        }
        if (running && waitpid(child, NULL, WNOHANG) == child) {
            running = 0;
            lastActivity = nowMs();
        }
        const double now = nowMs();
        if (!running && now - lastActivity >= quietMs) break;
        if (now - start >= timeoutMs) break;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);

    printf("events %ld pixels %.0f", events, pixels);
    if (areaWidth > 0 && areaHeight > 0) printf(" ratio %.2f", pixels / ((double)areaWidth * areaHeight));
    printf(" first_ms %.1f last_ms %.1f", first, last);
    if (watchX >= 0) printf(" pixel_ms %.1f", pixelShown);
    printf("\n");
    return 0;
}
