// Makes the Qt application object on demand, for programs whose main does not (benchmarks).
#pragma once

#include <string>

namespace platform::qt {

// Creates the process's QApplication unless one exists; without QT_QPA_PLATFORM set, it
// uses the given platform plugin (offscreen by default, so no display is needed).
void ensureApplication(const char* defaultPlatform = "offscreen");
bool applicationExists();
// The platform plugin the application runs on ("xcb", "offscreen" ...), or "" without one.
std::string applicationPlatformName();

}  // namespace platform::qt
