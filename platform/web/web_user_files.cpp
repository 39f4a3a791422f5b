// The user's data files in the page's storage (win_user_files.h), in place of
// platform/files/user_files.cpp: each under "zarnelo/data/<name>", beside the settings'
// "zarnelo/file/..." texts, read whole and replaced whole in one step. The game writes them
// at its own save points, which the page's life reaches as it reaches the settings' (the page
// hidden or left, Game > Exit); a text the storage does not take is a failure the game hears.
// A problem is reported as on the desktop (platform/files/user_file_report.cpp), by userFilePath.
#include <cstring>
#include <string>

#include "platform/files/user_data_folder.h"
#include "platform/web/web_storage.h"
#include "platform/win_user_files.h"

namespace {

constexpr char DATA_NAME_PREFIX[] = "zarnelo/data/";

bool isPlainName(const char* name) {
    return name != nullptr && *name != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

}  // namespace

// As a developer finds it in the browser's tools: the site's local storage, by its name.
std::string userFilePath(const char* name) {
    if (!isPlainName(name)) return {};
    return std::string("localStorage[\"") + DATA_NAME_PREFIX + name + "\"]";
}

UserFileRead readUserFile(const char* name, std::string* text, std::string* reason) {
    text->clear();
    if (!isPlainName(name)) {
        *reason = "not a plain file name";
        return UserFileRead::Failed;
    }
    switch (platform::web::readPageStorage(DATA_NAME_PREFIX + std::string(name), MAX_USER_FILE_SIZE, text)) {
        case platform::web::StoredRead::Read: return UserFileRead::Read;
        case platform::web::StoredRead::Missing: return UserFileRead::Missing;
        case platform::web::StoredRead::Failed: break;
    }
    text->clear();
    *reason = "larger than any file of ours";
    return UserFileRead::Failed;
}

bool writeUserFile(const char* name, const std::string& text, std::string* reason) {
    if (!isPlainName(name)) {
        *reason = "not a plain file name";
        return false;
    }
    if (platform::web::writePageStorage(DATA_NAME_PREFIX + std::string(name), text)) return true;
    *reason = "the browser's storage for this site did not take it (full, or turned off)";
    return false;
}
