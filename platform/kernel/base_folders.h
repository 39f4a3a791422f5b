// Inside the platform layer: the user's base folders as the XDG base directory rules give them.
#pragma once

#include <string>

namespace platform {

// $variable when it holds an absolute path (a relative one is ignored, as the rules say),
// else fallback under the user's home folder ($HOME, else the passwd entry's). Empty when
// neither is known.
std::string baseFolder(const char* variable, const char* fallbackUnderHome);

}  // namespace platform
