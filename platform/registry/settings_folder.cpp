// Where the settings store keeps its files: $XDG_CONFIG_HOME/zarnelo, else ~/.config/zarnelo,
// unless the tests chose a folder of their own.
#include "platform/registry/settings_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::mutex folderMutex;
std::string chosenFolder;   // empty: the default; guarded by folderMutex

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        isAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

void setSettingsFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    chosenFolder = folder;
}

std::string settingsFolder() {
    {
        std::lock_guard<std::mutex> lock(folderMutex);
        if (!chosenFolder.empty()) return chosenFolder;
    }
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (isAbsolute(config)) return std::string(config) + "/zarnelo";
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.config/zarnelo";
}

}  // namespace platform
