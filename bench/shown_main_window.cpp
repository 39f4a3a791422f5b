// The shown main window of the screen benchmarks: made, exposed, resized and taken down.
#include "bench/shown_main_window.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/win_main.h"
#include "common/numbers.h"
#include "cards/card_artwork.h"
#include "platform/host.h"
#include "platform/qt/qt_application.h"
#include "platform/registry/settings_folder.h"
#include "platform/resources/resources.h"
#include "platform/reset_hooks.h"
#include "platform/testing.h"
#include "resources/program_resources.h"
#include "screen/back_buffer.h"
#include "settings/font_list.h"
#include "settings/font_menu.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "timers/flip_over_timer.h"
#include "timers/place_down_timer.h"

namespace {

// "" when the application is on a real window system, else why these cannot run here.
std::string displayMissing() {
    const std::string platform = platform::qt::applicationPlatformName();
    // These two Qt platforms have no real screen behind them, so a present there would time
    // nothing that reaches a display. Other names, such as "xcb", pass and give the empty string
    // that means go ahead.
    if (platform == "offscreen" || platform == "minimal") {
        return "the application runs on the " + platform +
               " platform; these need a display: set DISPLAY and QT_QPA_PLATFORM=xcb";
    }
    return {};
}

}  // namespace

// Leftovers of an earlier benchmark in the same process are cleared first; then the folder,
// resources, text engine and host are put in place, because making and painting the window draws
// on them.
ShownMainWindow::ShownMainWindow() {
    platform::setTraceCapture(&traceText);
    platform::resetForTests();
    resetGameState();
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnelo-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, so pattern is the folder's
    // path afterwards; on failure folder is empty.
    folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    platform::setSettingsFolder(folder);
    platform::installResources(&programResources());
    platform::setTextEngine(&textEngine);
    platform::setWindowHost(&host);

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass;
    initWindowClass(windowClass, instance);
    RegisterClassExA(&windowClass);
    window = createMainWindow(instance);
    accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCE(ACCELERATORS_ID));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // A constructor has no return value, so the outcome is kept here for showMainWindowOrSkip to
    // test.
    exposed = waitUntilExposed();
}

// The window goes first, while the host, text engine and resources it may still use are installed.
// Those are then unset before the members they point to are destroyed.
ShownMainWindow::~ShownMainWindow() {
    DestroyWindow(window);
    drainMessages(window, accelerators, msg);
    platform::resetForTests();
    resetGameState();
    platform::setWindowHost(nullptr);
    platform::setTextEngine(nullptr);
    platform::installResources(nullptr);
    platform::setSettingsFolder("");
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    platform::setTraceCapture(nullptr);
}

bool ShownMainWindow::waitUntilExposed() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < giveUp) {
        drainMessages(window, accelerators, msg);
        if (host.isExposed(window)) {
            // Ten passes of 20 ms add about 200 ms, which do not count against the 3 s limit.
            for (int pass = 0; pass < 10; ++pass) {   // let the first expose and its WM_PAINT settle
                drainMessages(window, accelerators, msg);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool ShownMainWindow::resizeWindow(int width, int height) {
    RECT before{};
    GetClientRect(window, &before);
    if (!host.resizeWindow(window, width, height)) return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < giveUp) {
        drainMessages(window, accelerators, msg);
        RECT client{};
        GetClientRect(window, &client);
        // The width must match exactly but the height need only grow: from 784 x 542 to 3840 x
        // 2160, a client of 3840 x 2100 is accepted. A request that leaves the height the same or
        // smaller therefore waits out the 3 s and returns false.
        if (client.right == width && client.bottom > before.bottom) {
            drainMessages(window, accelerators, msg);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Runs both before the window is made and after it is destroyed, so no benchmark inherits
// another's state.
void ShownMainWindow::resetGameState() {
    resetBackBufferForTests();
    resetCardBrushesForTests();
    resetSettingsStoreForTests();
    resetSettingsForTests();
    resetFontMenuForTests();
    resetMainMenuForTests();
    FontList::clear();
    FlipOverTimer::resetForTests();
    PlaceDownTimer::resetForTests();
}

std::unique_ptr<ShownMainWindow> showMainWindowOrSkip(benchmark::State& state) {
    const std::string missing = displayMissing();
    // Asked before construction, so a run without a display makes no window and skips the 3 s
    // wait.
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    auto shown = std::make_unique<ShownMainWindow>();
    if (!shown->exposed) {
        state.SkipWithError("the window was not shown within 3 s");
        // Returning here destroys shown, whose destructor takes the unexposed window down and
        // removes its folder.
        return nullptr;
    }
    return shown;
}

