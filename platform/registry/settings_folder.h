// Where the settings store keeps its files: $XDG_CONFIG_HOME/zarnelo (default ~/.config/zarnelo),
// or a folder of the tests' choosing.
#pragma once

#include <string>

namespace platform {

// Overrides the folder of the settings store; an empty string returns to the default.
void setSettingsFolder(const std::string& folder);
// The folder the settings store uses now.
std::string settingsFolder();

}  // namespace platform
