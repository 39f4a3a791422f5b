// Accelerator tables from the resources and their translation of keys into WM_COMMAND.
#include <map>
#include <vector>

#include "platform/reset_hooks.h"
#include "platform/resources/resource_names.h"
#include "platform/resources/resources.h"
#include "platform/testing.h"
#include "platform/win_user.h"

namespace {

constexpr uintptr_t ACCELERATOR_HANDLE_BASE = 0x05000000;
constexpr WPARAM FROM_ACCELERATOR = WPARAM{1} << 16;   // high word 1 of WM_COMMAND's wParam

struct Tables {
    std::map<uintptr_t, std::vector<platform::AcceleratorEntry>> tables;
    uintptr_t nextHandle = ACCELERATOR_HANDLE_BASE;
};

Tables& tables() {
    static Tables instance;
    return instance;
}

void resetTables() { tables().tables.clear(); }

[[maybe_unused]] const bool registered = (platform::onResetForTests(&resetTables), true);

// A virtual-key entry matches its key pressed with exactly the modifiers it names: an entry
// without Shift, Ctrl or Alt only while none of them is held. Shift and Ctrl are read from
// the key state of the message, Alt from the message itself. A character entry matches the
// character (which already tells Shift), without Alt.
bool matches(const platform::AcceleratorEntry& entry, const MSG& msg) {
    if ((entry.flags & platform::FVIRTKEY) == 0) {
        return msg.message == WM_CHAR && msg.wParam == entry.key && (entry.flags & platform::FALT) == 0;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != entry.key) return false;
    const bool altDown = (msg.lParam & KEY_ALT_DOWN) != 0;
    const bool shiftDown = GetKeyState(VK_SHIFT) < 0;
    const bool controlDown = GetKeyState(VK_CONTROL) < 0;
    return altDown == ((entry.flags & platform::FALT) != 0) && shiftDown == ((entry.flags & platform::FSHIFT) != 0) &&
           controlDown == ((entry.flags & platform::FCONTROL) != 0);
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    const platform::ResourceSet* resources = platform::installedResources();
    if (resources == nullptr) return nullptr;
    auto found = resources->accelerators.find(platform::resourceNumber(name));
    if (found == resources->accelerators.end()) return nullptr;
    Tables& t = tables();
    uintptr_t handle = ++t.nextHandle;
    t.tables[handle] = found->second;
    return reinterpret_cast<HACCEL>(handle);
}

// A key of the table whose command's menu item (anywhere in the window's menu) is greyed or
// disabled is swallowed: the call answers 1 and sends nothing, so Esc and F2 do nothing while
// End Game and New are greyed and the key does not reach the window as a plain key either.
// A command with no menu item is sent.
int TranslateAcceleratorA(HWND window, HACCEL table, MSG* msg) {
    if (window == nullptr || msg == nullptr || !IsWindow(window)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR) return 0;
    auto found = tables().tables.find(reinterpret_cast<uintptr_t>(table));
    if (found == tables().tables.end()) return 0;
    for (const platform::AcceleratorEntry& entry : found->second) {
        if (!matches(entry, *msg)) continue;
        UINT state = GetMenuState(GetMenu(window), entry.command, MF_BYCOMMAND);
        bool greyed = state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (!greyed) SendMessageA(window, WM_COMMAND, entry.command | FROM_ACCELERATOR, 0);
        return 1;
    }
    return 0;
}
