// Inside the platform layer: where the user's own data files live, $XDG_DATA_HOME/zarnelo
// (default ~/.local/share/zarnelo), or a folder of the tests' choosing.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A data file is small (the progress of years of play is some tens of kilobytes); one that
// is larger than this is not ours and is not read.
constexpr size_t MAX_USER_FILE_SIZE = 4u << 20;

// Overrides the folder; an empty string returns to the default.
void setUserDataFolder(const std::string& folder);
// The folder in use now; empty when the user has no home folder to put it in.
std::string userDataFolder();

}  // namespace platform
