// The two system cursors (arrow and wait), the current cursor, and icons from the resources.
#include <atomic>

#include "platform/host.h"
#include "platform/reset_hooks.h"
#include "platform/resources/resource_names.h"
#include "platform/user/icon_store.h"
#include "platform/win_user.h"

namespace {

constexpr uintptr_t ARROW_CURSOR = 0x03000001;
constexpr uintptr_t WAIT_CURSOR = 0x03000002;
// An icon handle is this base plus the icon's resource number, so it stays valid for as
// long as the resource set holds that icon.
constexpr uintptr_t ICON_HANDLE_BASE = 0x04000000;

std::atomic<HCURSOR> currentCursor{nullptr};

void resetCursor() { currentCursor = nullptr; }

[[maybe_unused]] const bool registered = (platform::onResetForTests(&resetCursor), true);

HCURSOR cursorHandle(uintptr_t value) { return reinterpret_cast<HCURSOR>(value); }

}  // namespace

namespace platform {

const BinaryResource* iconResource(HICON icon) {
    uintptr_t value = reinterpret_cast<uintptr_t>(icon);
    if (value <= ICON_HANDLE_BASE || value > ICON_HANDLE_BASE + 0xffff) return nullptr;
    return findBinaryResource("ICON", static_cast<int>(value - ICON_HANDLE_BASE));
}

}  // namespace platform

// Only the system cursors exist; the program carries none of its own.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance != nullptr || name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
    if (name == IDC_ARROW) return cursorHandle(ARROW_CURSOR);
    if (name == IDC_WAIT) return cursorHandle(WAIT_CURSOR);
    return nullptr;
}

// A null or unknown cursor is remembered but not shown: the host keeps its last shape.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor.exchange(cursor);
    platform::WindowHost* host = platform::windowHost();
    uintptr_t value = reinterpret_cast<uintptr_t>(cursor);
    if (host != nullptr && (value == ARROW_CURSOR || value == WAIT_CURSOR)) {
        host->setCursor(value == WAIT_CURSOR ? platform::CursorShape::Wait : platform::CursorShape::Arrow);
    }
    return previous;
}

HICON LoadIconA(HINSTANCE, LPCSTR name) {
    int id = platform::resourceNumber(name);
    if (id <= 0 || platform::findBinaryResource("ICON", id) == nullptr) return nullptr;
    return reinterpret_cast<HICON>(ICON_HANDLE_BASE + static_cast<uintptr_t>(id));
}
