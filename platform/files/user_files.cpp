// The user's data files in $XDG_DATA_HOME/zarnelo, read and replaced whole (win_user_files.h).
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/files/user_data_folder.h"
#include "platform/kernel/base_folders.h"
#include "platform/registry/whole_file.h"
#include "platform/win_user_files.h"

namespace {

std::mutex folderMutex;
std::string chosenFolder;   // empty: the default; guarded by folderMutex
// Only a plain name: nothing may reach outside the data folder.
bool isPlainName(const char* name) {
    return name != nullptr && *name != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

}  // namespace

namespace platform {

void setUserDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    chosenFolder = folder;
}

std::string userDataFolder() {
    {
        std::lock_guard<std::mutex> lock(folderMutex);
        if (!chosenFolder.empty()) return chosenFolder;
    }
    const std::string data = baseFolder("XDG_DATA_HOME", ".local/share");
    return data.empty() ? std::string() : data + "/zarnelo";
}

}  // namespace platform

std::string userFilePath(const char* name) {
    const std::string folder = platform::userDataFolder();
    if (folder.empty() || !isPlainName(name)) return {};
    return folder + "/" + name;
}

UserFileRead readUserFile(const char* name, std::string* text, std::string* reason) {
    text->clear();
    const std::string path = userFilePath(name);
    if (path.empty()) {
        *reason = "no home folder to keep it in";
        return UserFileRead::Failed;
    }
    std::string read;
    // One byte more than the largest file taken tells a file that is too large from one that fits.
    switch (platform::readWholeFile(path, MAX_USER_FILE_SIZE + 1, &read, reason)) {
        case platform::FileRead::Missing: return UserFileRead::Missing;
        case platform::FileRead::Failed: return UserFileRead::Failed;
        case platform::FileRead::Read: break;
    }
    if (read.size() > MAX_USER_FILE_SIZE) {
        *reason = "larger than any file of ours";
        return UserFileRead::Failed;
    }
    *text = std::move(read);
    return UserFileRead::Read;
}

bool writeUserFile(const char* name, const std::string& text, std::string* reason) {
    const std::string path = userFilePath(name);
    if (path.empty()) {
        *reason = "no home folder to keep it in";
        return false;
    }
    if (!platform::makePrivateFolders(platform::userDataFolder())) {
        *reason = std::strerror(errno);
        return false;
    }
    return platform::replaceWholeFile(path, text, reason);
}
