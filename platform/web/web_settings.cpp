// The settings folder <-> the page's storage: an index of the files' paths (relative to the
// folder) and each file's text, in the desktop's format, under a name of its own.
#include "platform/web/web_settings.h"

#include <dirent.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/registry/settings_file.h"
#include "platform/registry/settings_folder.h"
#include "platform/registry/whole_file.h"
#include "platform/web/web_storage.h"
#include "platform/win_trace.h"

namespace platform::web {

namespace {

constexpr char INDEX_NAME[] = "zarnelo/files";
constexpr char FILE_NAME_PREFIX[] = "zarnelo/file/";
constexpr int MAX_DEPTH = 4;

// A path inside the folder: relative, without "." or ".." parts.
bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

// Makes the folders that lead to path (its last part is the file).
void makeFoldersTo(const std::string& path) {
    size_t slash = 1;
    while ((slash = path.find('/', slash)) != std::string::npos) {
        mkdir(path.substr(0, slash).c_str(), 0700);
        ++slash;
    }
}

void listFiles(const std::string& root, const std::string& relative, int depth, std::vector<std::string>* found) {
    if (depth > MAX_DEPTH) return;
    DIR* folder = opendir((relative.empty() ? root : root + "/" + relative).c_str());
    if (folder == nullptr) return;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = relative.empty() ? name : relative + "/" + name;
        struct stat info{};
        if (stat((root + "/" + path).c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) listFiles(root, path, depth + 1, found);
        else if (S_ISREG(info.st_mode)) found->push_back(path);
    }
    closedir(folder);
}

}  // namespace

void restoreSettingsFromPage() {
    std::string index;
    if (readPageStorage(INDEX_NAME, MAX_SETTINGS_FILE_SIZE, &index) != StoredRead::Read) return;
    const std::string root = settingsFolder();
    std::istringstream paths(index);
    std::string path;
    while (std::getline(paths, path)) {
        std::string text, reason;
        if (!safeRelativePath(path) || readPageStorage(FILE_NAME_PREFIX + path, MAX_SETTINGS_FILE_SIZE, &text) != StoredRead::Read) continue;
        makeFoldersTo(root + "/" + path);
        if (!replaceWholeFile(root + "/" + path, text, &reason)) trace("settings: cannot restore %s: %s\n", path.c_str(), reason.c_str());
    }
}

void keepSettingsInPage() {
    const std::string root = settingsFolder();
    std::vector<std::string> files;
    listFiles(root, "", 0, &files);
    std::string index;
    for (const std::string& path : files) {
        std::string text, reason;
        if (readWholeFile(root + "/" + path, MAX_SETTINGS_FILE_SIZE, &text, &reason) != FileRead::Read) continue;
        // A file the storage did not take keeps its last text there.
        if (!writePageStorage(FILE_NAME_PREFIX + path, text)) {
            trace("settings: the page's storage did not take %s\n", path.c_str());
        }
        index += path + "\n";
    }
    if (!writePageStorage(INDEX_NAME, index)) trace("settings: the page's storage did not take the index\n");
}

}  // namespace platform::web
