// Timings of the settings store round trip and of one idle pass of the main loop (less its sleep).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/win_main.h"
#include "platform/host.h"
#include "platform/registry/settings_folder.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/win32.h"
#include "resources/program_resources.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace {

// The program's resources and a settings folder of its own, with the key already written once.
class BenchWorld {
public:
    BenchWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarnelo-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        platform::setSettingsFolder(folder);
        platform::installResources(&programResources());
        menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(101));
        setSettingsMenu(menu);
        openSettingsKey();   // the first run writes the key
        applySettingsToMenu();
        closeSettingsKey();
    }
    ~BenchWorld() {
        platform::setSettingsFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    HMENU menu = nullptr;
};

BenchWorld& world() {
    static BenchWorld instance;
    return instance;
}

void BM_LoadSixSettings(benchmark::State& state) {
    world();
    openSettingsKey();
    for (auto _ : state) loadSettings();
    closeSettingsKey();
}
BENCHMARK(BM_LoadSixSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSixSettings(benchmark::State& state) {
    world();
    openSettingsKey();
    for (auto _ : state) saveSettings();
    closeSettingsKey();
}
BENCHMARK(BM_SaveSixSettings)->Unit(benchmark::kMicrosecond);

// A save after the player changed one setting: the file is really replaced (synced, renamed).
void BM_SaveSixSettingsOneChanged(benchmark::State& state) {
    world();
    openSettingsKey();
    for (auto _ : state) {
        onSoundToggle();
        saveSettings();
    }
    closeSettingsKey();
}
BENCHMARK(BM_SaveSixSettingsOneChanged)->Unit(benchmark::kMicrosecond);

// Start-up and shut-down of the store as the window runs them: open and load, then save and close.
void BM_OpenLoadSaveClose(benchmark::State& state) {
    world();
    for (auto _ : state) {
        openSettingsKey();
        closeSettingsKey();
    }
}
BENCHMARK(BM_OpenLoadSaveClose)->Unit(benchmark::kMicrosecond);

// One idle pass: the queue found empty through the accelerators, then both timers asked.
void BM_IdleLoopPass(benchmark::State& state) {
    world();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass;
    initWindowClass(windowClass, instance);
    RegisterClassExA(&windowClass);
    HWND window = createMainWindow(instance);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCE(101));
    MSG msg{};
    drainMessages(window, accelerators, msg);   // the first paint
    for (auto _ : state) {
        benchmark::DoNotOptimize(drainMessages(window, accelerators, msg));
        tickTimers();
    }
    DestroyWindow(window);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}
BENCHMARK(BM_IdleLoopPass)->Unit(benchmark::kNanosecond);

}  // namespace
