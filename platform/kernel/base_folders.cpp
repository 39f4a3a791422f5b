// The XDG base folders ($XDG_CONFIG_HOME, $XDG_DATA_HOME) with their fallbacks under the home folder.
#include "platform/kernel/base_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// A folder is taken from its environment variable only when that holds an absolute path; unset,
// empty or relative values fall through to the home folder plus a fallback.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also gives 0, with found left null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        isAbsolute(found->pw_dir)) {
        // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::string baseFolder(const char* variable, const char* fallbackUnderHome) {
    const char* chosen = std::getenv(variable);
    if (isAbsolute(chosen)) return chosen;
    const std::string home = homeFolder();
    // Without a home the result is empty, not a path at the root such as "/" + fallbackUnderHome.
    return home.empty() ? std::string() : home + "/" + fallbackUnderHome;
}

}  // namespace platform
