// Where the settings store keeps its files: $XDG_CONFIG_HOME/zarnelo, else ~/.config/zarnelo,
// unless the tests chose a folder of their own.
#include "platform/registry/settings_folder.h"

#include <mutex>

#include "platform/kernel/base_folders.h"

namespace platform {
namespace {

std::mutex folderMutex;
std::string chosenFolder;   // empty: the default; guarded by folderMutex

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
    const std::string config = baseFolder("XDG_CONFIG_HOME", ".config");
    return config.empty() ? std::string() : config + "/zarnelo";
}

}  // namespace platform
