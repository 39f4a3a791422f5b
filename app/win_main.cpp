// The program's entry: the window class, the main window and the polling main loop.
#include "app/win_main.h"

#include "app/main_window.h"
#include "common/numbers.h"
#include "settings/font_menu.h"
#include "settings/menu_states.h"
#include "settings/settings.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

// Starts the program and keeps it running until WM_QUIT. WinMain registers the class, creates the
// window and enters the loop, which alternates between emptying the message queue and ticking the
// timers. Class set-up also loads the menu, so it has to come before window creation, which reads
// mainMenu.
const char WINDOW_TITLE[] = "Zarnelo";

HMENU mainMenu = nullptr;             // MAIN_MENU_ID, given to the window at creation

}  // namespace

HMENU getMainMenu() { return mainMenu; }

int WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int showCommand) {
    WNDCLASSEXA windowClass;
    initWindowClass(windowClass, instance);
    if (RegisterClassExA(&windowClass) == 0) return 0;
    HWND window = createMainWindow(instance);
    if (window == nullptr) return 0;   // no window: no WM_QUIT would ever come
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return runMessageLoop(window, instance);
}

void initWindowClass(WNDCLASSEXA& windowClass, HINSTANCE instance) {
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = 0;
    windowClass.lpfnWndProc = WndProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCE(ICON_ID));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index is passed as a brush with 1 added: COLOR_SCROLLBAR is 0, which alone
    // would mean no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_SCROLLBAR + 1));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    windowClass.hIconSm = nullptr;

    mainMenu = LoadMenuA(instance, MAKEINTRESOURCE(MAIN_MENU_ID));
    // The settings and font menus are filled in during WM_CREATE, inside CreateWindowExA, so these
    // handles must be set by then.
    setSettingsMenu(mainMenu);
    setMenuStatesMenu(mainMenu);
    setFontMenuMain(mainMenu);
}

HWND createMainWindow(HINSTANCE instance) {
    return CreateWindowExA(0, MAIN_WINDOW_CLASS, WINDOW_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, mainMenu, instance, nullptr);
}

bool drainMessages(HWND window, HACCEL accelerators, MSG& msg) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A key that matches an accelerator has already been sent as a command; dispatching it too
        // would also deliver it as a keystroke.
        if (TranslateAcceleratorA(window, accelerators, &msg) == 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Relies on msg keeping the last message taken once the queue is empty.
    return msg.message == WM_QUIT;
}

void tickTimers() {
    if (FlipOverTimer::isRunning()) FlipOverTimer::tick();
    if (PlaceDownTimer::isRunning()) PlaceDownTimer::tick();
}

int runMessageLoop(HWND window, HINSTANCE instance) {
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCE(ACCELERATORS_ID));
    // Zeroed because the first pass may find no message and still test msg.message.
    MSG msg{};
    bool done = false;
    while (!done) {
        // On WM_QUIT the timers get no further tick.
        if (drainMessages(window, accelerators, msg)) {
            done = true;
        } else {
            Sleep(TICK_MS);
            tickTimers();
        }
    }
    // WM_QUIT carries the exit code: PostQuitMessage(0) in onDestroy gives 0.
    return static_cast<int>(msg.wParam);
}

void resetMainMenuForTests() { mainMenu = nullptr; }
