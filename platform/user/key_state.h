// Inside the platform layer: the modifier keys held at the input message handed out last, behind GetKeyState.
#pragma once

namespace platform {

// Set by the message queue when it hands out a message posted with postInputMessage.
void setModifiersHeld(unsigned modifiersHeld);   // SHIFT_HELD | CONTROL_HELD | ALT_HELD (platform/host.h)

}  // namespace platform
