// The language the Windows program speaks: its catalogue resource, in the block Windows
// chooses for the display language, the same choice it makes for the menus and boxes.
#pragma once

#include <string>

#include "platform/win32.h"

namespace platform::windows {

// Reads the catalogue of module's language block and answers translate() from it; with no
// block for the display language, or a catalogue that cannot be read, the texts are English.
void startLanguage(HMODULE module);
// The language of the texts in use ("ar"), or "" when they are the English ones.
std::string programLanguage();

}  // namespace platform::windows
