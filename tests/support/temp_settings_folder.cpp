// The temporary settings folder of the tests.
#include "tests/support/temp_settings_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/files/user_data_folder.h"
#include "platform/registry/settings_folder.h"

// Makes a uniquely named folder and sends both the settings and the user data there until the
// object goes.
TempSettingsFolder::TempSettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnelo-settings-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary settings folder");
    folderPath = buffer.data();
    platform::setSettingsFolder(folderPath);
    platform::setUserDataFolder(folderPath + "/data");
}

TempSettingsFolder::~TempSettingsFolder() {
    platform::setSettingsFolder("");
    platform::setUserDataFolder("");
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folderPath, ignored);
}
