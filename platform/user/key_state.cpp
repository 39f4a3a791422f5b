// GetKeyState for Shift, Ctrl and Alt: the modifiers held at the input message handed out last.
#include "platform/user/key_state.h"

#include "platform/host.h"
#include "platform/reset_hooks.h"
#include "platform/win_user.h"

namespace {

constexpr SHORT KEY_DOWN = static_cast<SHORT>(0x8000);

unsigned heldModifiers = 0;   // read and written on the window thread only

void resetKeyState() { heldModifiers = 0; }

[[maybe_unused]] const bool registered = (platform::onResetForTests(&resetKeyState), true);

}  // namespace

namespace platform {

void setModifiersHeld(unsigned modifiersHeld) { heldModifiers = modifiersHeld; }

}  // namespace platform

SHORT GetKeyState(int virtualKey) {
    unsigned bit = 0;
    switch (virtualKey) {
        case VK_SHIFT: bit = platform::SHIFT_HELD; break;
        case VK_CONTROL: bit = platform::CONTROL_HELD; break;
        case VK_MENU: bit = platform::ALT_HELD; break;
        default: return 0;   // other keys are not tracked
    }
    return (heldModifiers & bit) != 0 ? KEY_DOWN : 0;
}
