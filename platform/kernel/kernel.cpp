// Kernel services: Sleep and the tick count over the chosen clock, detached threads, the
// module handle and the narrow string helpers.
#include "platform/win_kernel.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/host.h"
#include "platform/kernel/detached_thread.h"
#include "platform/reset_hooks.h"
#include "platform/testing.h"

namespace {

// A thread handle only records that the thread was started; the thread runs detached.
struct ThreadHandle {
    DWORD id;
};

struct ThreadHandles {
    std::mutex mutex;
    std::unordered_set<ThreadHandle*> live;
    DWORD nextId = 1;
};

ThreadHandles& threadHandles() {
    static ThreadHandles instance;
    return instance;
}

void closeAllThreadHandles() {
    ThreadHandles& handles = threadHandles();
    std::lock_guard<std::mutex> lock(handles.mutex);
    for (ThreadHandle* handle : handles.live) delete handle;
    handles.live.clear();
}

const bool resetRegistered = (platform::onResetForTests(&closeAllThreadHandles), true);

// Our one module: the value is ours to choose, only its being non-null matters.
HMODULE const programInstance = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));

}  // namespace

void Sleep(DWORD milliseconds) { platform::clock()->sleep(milliseconds); }

DWORD GetTickCount() { return static_cast<DWORD>(platform::clock()->nowMilliseconds()); }

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, size_t stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId) {
    (void)security;
    (void)stackSize;   // the default stack serves
    (void)flags;       // threads always start at once
    if (start == nullptr) return nullptr;
    auto* handle = new (std::nothrow) ThreadHandle{0};
    if (handle == nullptr) return nullptr;
    if (!platform::startDetachedThread(start, parameter)) {
        delete handle;
        return nullptr;
    }
    ThreadHandles& handles = threadHandles();
    std::lock_guard<std::mutex> lock(handles.mutex);
    handle->id = handles.nextId++;
    handles.live.insert(handle);
    if (threadId != nullptr) *threadId = handle->id;
    return handle;
}

BOOL CloseHandle(HANDLE handle) {
    ThreadHandles& handles = threadHandles();
    std::lock_guard<std::mutex> lock(handles.mutex);
    auto it = handles.live.find(static_cast<ThreadHandle*>(handle));
    if (it == handles.live.end()) return FALSE;
    delete *it;
    handles.live.erase(it);
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) { return moduleName == nullptr ? programInstance : nullptr; }

int lstrcmpA(LPCSTR a, LPCSTR b) {
    // Byte order, case-sensitive; a null string sorts before every other, as on Windows.
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
    const int order = std::strcmp(a, b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int maxLength) {
    if (destination == nullptr || maxLength <= 0) return destination;
    const size_t count = source == nullptr ? 0 : strnlen(source, static_cast<size_t>(maxLength - 1));
    if (count > 0) std::memcpy(destination, source, count);
    destination[count] = '\0';
    return destination;
}

int lstrlenA(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }
