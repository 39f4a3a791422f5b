// Inside the platform layer: where the user's own data files live, $XDG_DATA_HOME/zarnelo
// (default ~/.local/share/zarnelo), or a folder of the tests' choosing.
#pragma once

#include <string>

namespace platform {

// Overrides the folder; an empty string returns to the default.
void setUserDataFolder(const std::string& folder);
// The folder in use now; empty when the user has no home folder to put it in.
std::string userDataFolder();

}  // namespace platform
