// The Arabic font the program carries, added to this process's fonts from its resources.
#pragma once

#include "platform/win32.h"

namespace platform::windows {

// Adds the font for this process only, installing nothing on the machine. Windows keeps such
// a font out of EnumFontFamiliesEx, so it is not among the Font menu's faces: a face asked
// for by its name gets it. False when the program carries no font or Windows refuses it.
bool addCarriedFont(HMODULE module);

}  // namespace platform::windows
