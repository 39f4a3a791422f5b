// The records behind window, dialog and control handles, and the registered window classes.
#include "platform/user/window_store.h"

#include <deque>
#include <map>
#include <mutex>
#include <strings.h>

#include "platform/reset_hooks.h"

namespace platform {
namespace {

// Window handles are numbers of our own, counted from a base that no other handle kind uses,
// and never reused within a run, so a stale handle is never mistaken for a live window.
constexpr uintptr_t WINDOW_HANDLE_BASE = 0x01000000;

struct Store {
    std::mutex mutex;
    std::map<uintptr_t, std::unique_ptr<WindowRecord>> windows;   // ordered by handle = creation order
    std::deque<WindowClassRecord> classes;   // a deque keeps found records in place
    uintptr_t nextHandle = WINDOW_HANDLE_BASE;
};

// Never destroyed: the settings may still be saved through the main window while the process exits.
Store& store() {
    static Store* instance = new Store;
    return *instance;
}

void resetWindowStore() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.windows.clear();
    s.classes.clear();
}

[[maybe_unused]] const bool registered = (onResetForTests(&resetWindowStore), true);

}  // namespace

HWND addWindow(std::unique_ptr<WindowRecord> record) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    uintptr_t number = ++s.nextHandle;
    HWND handle = reinterpret_cast<HWND>(number);
    record->handle = handle;
    s.windows[number] = std::move(record);
    return handle;
}

WindowRecord* findWindow(HWND window) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.windows.find(reinterpret_cast<uintptr_t>(window));
    return found == s.windows.end() ? nullptr : found->second.get();
}

void removeWindow(HWND window) {
    std::unique_ptr<WindowRecord> removed;   // freed outside the lock
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto found = s.windows.find(reinterpret_cast<uintptr_t>(window));
    if (found != s.windows.end()) {
        removed = std::move(found->second);
        s.windows.erase(found);
    }
}

bool windowAlive(HWND window) {
    return findWindow(window) != nullptr;
}

std::vector<HWND> windowsInCreationOrder() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<HWND> handles;
    handles.reserve(s.windows.size());
    for (const auto& entry : s.windows) handles.push_back(entry.second->handle);
    return handles;
}

bool anyWindowInvalid() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& entry : s.windows) {
        if (entry.second->invalid) return true;
    }
    return false;
}

void validateWindow(WindowRecord& record) {
    record.invalid = false;
    record.invalidArea = RECT{0, 0, 0, 0};
    record.eraseRequested = false;
}

bool addWindowClass(const WindowClassRecord& windowClass) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const WindowClassRecord& existing : s.classes) {
        if (strcasecmp(existing.name.c_str(), windowClass.name.c_str()) == 0) return false;
    }
    s.classes.push_back(windowClass);
    return true;
}

const WindowClassRecord* findWindowClass(const char* name) {
    if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const WindowClassRecord& existing : s.classes) {
        if (strcasecmp(existing.name.c_str(), name) == 0) return &existing;
    }
    return nullptr;
}

}  // namespace platform
