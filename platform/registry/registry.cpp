// The per-user settings store behind the registry calls. A key path such as "Software\Zarnelo"
// under HKEY_CURRENT_USER is the file <settings folder>/Software/Zarnelo.reg (format in
// settings_file.cpp). A key reads its file once when it is opened and keeps the values in
// memory; every change writes the whole set to a temporary file in the same folder, syncs it
// and renames it into place (mode 0600), so the file is never half-written and, with two
// programs, the last writer wins whole. A write that would change nothing, to a file nobody
// else has replaced since, is skipped: saving unchanged settings costs no disk writes. A
// file that cannot be read opens as a key with no values that refuses every write, so it is
// never replaced by a partial set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registry/settings_file.h"
#include "platform/registry/settings_folder.h"
#include "platform/reset_hooks.h"
#include "platform/win_registry.h"

namespace {

using platform::StoredValue;

// What tells one version of the file from another.
struct FileIdentity {
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};

    bool operator==(const FileIdentity& other) const {
        return inode == other.inode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity identityOf(const std::string& file) {
    FileIdentity identity;
    struct stat info{};
    if (stat(file.c_str(), &info) == 0) {
        identity.inode = info.st_ino;
        identity.size = info.st_size;
        identity.modified = info.st_mtim;
    }
    return identity;
}

struct Key {
    std::vector<std::string> path;   // key names from HKEY_CURRENT_USER down
    std::string directory;           // the folder that holds the file
    std::string file;
    std::vector<StoredValue> values;
    bool writable = true;            // false when the file could not be read
    FileIdentity lastSeen;           // the file as this key last read or wrote it
};

struct Keys {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<Key>> open;
    uintptr_t nextHandle = 0x2000;   // well apart from the predefined keys (0x80000000 and up)
};

Keys& keys() {
    static Keys instance;
    return instance;
}

void closeAllKeys() {
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    k.open.clear();
}

const bool resetRegistered = (platform::onResetForTests(&closeAllKeys), true);

Key* findKey(HKEY key) {
    auto it = keys().open.find(reinterpret_cast<uintptr_t>(key));
    return it == keys().open.end() ? nullptr : it->second.get();
}

// Splits "A\B\C" into its names. Nothing may reach outside the settings folder: empty names,
// "." and "..", and names holding '/' are refused.
bool splitKeyPath(const char* subKey, std::vector<std::string>* names) {
    if (subKey == nullptr || *subKey == '\0') return false;
    std::string name;
    for (const char* c = subKey;; ++c) {
        if (*c == '\\' || *c == '\0') {
            if (name.empty() || name == "." || name == "..") return false;
            names->push_back(name);
            name.clear();
            if (*c == '\0') return true;
        } else if (*c == '/') {
            return false;
        } else {
            name += *c;
        }
    }
}

bool isDirectory(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the folder and any missing parents, private to the user.
bool makeFolder(const std::string& path) {
    if (path.empty() || isDirectory(path)) return !path.empty();
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash))) return false;
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path));
}

// Reads the key's file; false if it cannot be read at all.
bool readFile(const std::string& file, std::string* text) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info{};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[8192];
    while (ok && text->size() < platform::MAX_SETTINGS_FILE_SIZE) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (text->size() > platform::MAX_SETTINGS_FILE_SIZE) text->resize(platform::MAX_SETTINGS_FILE_SIZE);
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Replaces the file with text: a temporary file beside it, synced, then renamed over it.
bool replaceFile(const Key& key, const std::string& text) {
    const std::string leaf = key.file.substr(key.directory.size() + 1);
    std::string temporary = key.directory + "/." + leaf + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fchmod(fd, 0600) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), key.file.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int folder = open(key.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

const StoredValue* findValue(const Key& key, const std::string& name) {
    for (const StoredValue& value : key.values) {
        if (value.name == name) return &value;
    }
    return nullptr;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY parent, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, DWORD access,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
    (void)reserved;
    (void)keyClass;   // the store keeps no class string
    (void)options;    // every key persists
    (void)access;     // the file's mode is the only access control
    (void)security;
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);

    std::vector<std::string> path;
    if (parent != HKEY_CURRENT_USER) {
        const Key* parentKey = findKey(parent);
        if (parentKey == nullptr) return ERROR_INVALID_HANDLE;
        path = parentKey->path;
    }
    if (!splitKeyPath(subKey, &path)) return ERROR_ACCESS_DENIED;

    const std::string root = platform::settingsFolder();
    if (root.empty()) return ERROR_ACCESS_DENIED;
    auto key = std::make_unique<Key>();
    key->path = path;
    key->directory = root;
    for (size_t i = 0; i + 1 < path.size(); ++i) key->directory += "/" + path[i];
    key->file = key->directory + "/" + path.back() + ".reg";
    if (!makeFolder(key->directory)) return ERROR_ACCESS_DENIED;

    bool created = false;
    const int fd = open(key->file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        close(fd);
        created = true;
    } else if (errno != EEXIST) {
        return ERROR_ACCESS_DENIED;
    }
    std::string text;
    key->lastSeen = identityOf(key->file);
    key->writable = readFile(key->file, &text);
    if (key->writable) key->values = platform::parseSettingsFile(text);

    const uintptr_t handle = k.nextHandle++;
    k.open.emplace(handle, std::move(key));
    *result = reinterpret_cast<HKEY>(handle);
    if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
    (void)reserved;
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    const Key* open = findKey(key);
    if (open == nullptr) return ERROR_INVALID_HANDLE;
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    const StoredValue* value = findValue(*open, valueName != nullptr ? valueName : "");
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    const DWORD needed = static_cast<DWORD>(value->data.size());
    if (size == nullptr) return ERROR_SUCCESS;
    if (data != nullptr && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;   // the buffer is left as it was
    }
    if (data != nullptr && needed > 0) std::memcpy(data, value->data.data(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    (void)reserved;
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    Key* open = findKey(key);
    if (open == nullptr) return ERROR_INVALID_HANDLE;
    if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
    if (size > platform::MAX_SETTINGS_VALUE_SIZE) return ERROR_INVALID_PARAMETER;
    StoredValue value;
    value.name = valueName != nullptr ? valueName : "";
    value.type = type;
    if (size > 0) value.data.assign(data, data + size);
    if (!platform::storableValue(value)) return ERROR_INVALID_PARAMETER;
    if (!open->writable) return ERROR_ACCESS_DENIED;

    // The whole set goes to the file; memory changes only once the file has.
    std::vector<StoredValue> values = open->values;
    bool replaced = false;
    bool changed = true;
    for (StoredValue& existing : values) {
        if (existing.name == value.name) {
            changed = existing.type != value.type || existing.data != value.data;
            existing = value;
            replaced = true;
        }
    }
    if (!replaced) values.push_back(value);
    if (!changed && identityOf(open->file) == open->lastSeen) return ERROR_SUCCESS;
    if (!replaceFile(*open, platform::formatSettingsFile(values))) return ERROR_ACCESS_DENIED;
    open->lastSeen = identityOf(open->file);
    open->values = std::move(values);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    return k.open.erase(reinterpret_cast<uintptr_t>(key)) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
