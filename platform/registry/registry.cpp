// The per-user settings store behind the registry calls. A key path such as "Software\Zarnelo"
// under HKEY_CURRENT_USER is the file <settings folder>/Software/Zarnelo.reg (format in
// settings_file.cpp). A key reads its file once when it is opened and keeps the values in
// memory; writes change the memory only, and RegFlushKey or RegCloseKey writes the whole set
// in one atomic replace (whole_file.h), so the file is always one whole set and, with two
// programs, the last writer wins whole. A new key's file is first made by that write, so a
// write that fails leaves no file at all. A flush that would change nothing, of a file
// nobody else has replaced since, is skipped: saving unchanged settings costs no disk
// writes. A file that cannot be read opens as a key with no values that refuses every
// write, so it is never replaced by a partial set. What cannot be read or saved is said in
// one line on standard error and in the trace, naming the file and the reason; a save that
// fails again for the same reason says nothing more. With no folder for the files at all
// (no XDG_CONFIG_HOME, no HOME, no home in the password database) that is said once.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registry/settings_file.h"
#include "platform/registry/settings_folder.h"
#include "platform/registry/whole_file.h"
#include "platform/reset_hooks.h"
#include "platform/win_registry.h"
#include "platform/win_trace.h"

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
    std::vector<StoredValue> values; // as the program sees them
    std::vector<StoredValue> saved;  // as the file held them when this key last read or wrote it
    bool created = false;            // a new key, whose file the next flush makes
    bool writable = true;            // false when the file could not be read
    std::string unreadable;          // why not, when it could not
    bool refusedWrites = false;      // writes refused since the last flush (the key is not writable)
    std::string saveFailure;         // why the last save failed, as said; empty once one works
    FileIdentity lastSeen;           // the file as this key last read or wrote it
};

struct Keys {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<Key>> open;
    uintptr_t nextHandle = 0x2000;   // well apart from the predefined keys (0x80000000 and up)
    bool saidNoFolder = false;       // the line about no settings folder is said once a process
};

// Never destroyed: the settings may still be saved while the process exits.
Keys& keys() {
    static Keys* instance = new Keys;
    return *instance;
}

void closeAllKeys() {
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    k.open.clear();
    k.saidNoFolder = false;
}

const bool resetRegistered = (platform::onResetForTests(&closeAllKeys), true);

Key* findKey(HKEY key) {
    auto it = keys().open.find(reinterpret_cast<uintptr_t>(key));
    return it == keys().open.end() ? nullptr : it->second.get();
}

// One line for the person at the terminal, the same in the trace.
void report(const char* what, const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "zarnelo: cannot %s %s: %s\n", what, file.c_str(), reason.c_str());
    std::fflush(stderr);
    trace("zarnelo: cannot %s %s: %s\n", what, file.c_str(), reason.c_str());
}

// A failed save is said once for as long as it fails for the same reason.
void reportSaveFailure(Key& key, const std::string& reason) {
    if (reason == key.saveFailure) return;
    key.saveFailure = reason;
    report("save settings to", key.file, reason);
}

void reportNoFolder(Keys& k) {
    if (k.saidNoFolder) return;
    k.saidNoFolder = true;
    const char* line =
        "zarnelo: cannot read or save settings: no folder for them (neither XDG_CONFIG_HOME nor HOME is set, "
        "and the user has no home folder in the password database)\n";
    std::fputs(line, stderr);
    std::fflush(stderr);
    trace("%s", line);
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

// Writes the key's whole set to its file unless the file holds it already.
LSTATUS flushKey(Key& key) {
    if (!key.writable) {
        if (!key.refusedWrites) return ERROR_SUCCESS;
        key.refusedWrites = false;
        reportSaveFailure(key, key.unreadable);
        return ERROR_ACCESS_DENIED;
    }
    if (!key.created && key.values == key.saved && identityOf(key.file) == key.lastSeen) return ERROR_SUCCESS;
    std::string reason;
    if (!platform::replaceWholeFile(key.file, platform::formatSettingsFile(key.values), &reason)) {
        reportSaveFailure(key, reason);
        return ERROR_ACCESS_DENIED;
    }
    key.saveFailure.clear();
    key.created = false;
    key.saved = key.values;
    key.lastSeen = identityOf(key.file);
    return ERROR_SUCCESS;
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
    if (root.empty()) {
        reportNoFolder(k);
        return ERROR_ACCESS_DENIED;
    }
    auto key = std::make_unique<Key>();
    key->path = path;
    key->directory = root;
    for (size_t i = 0; i + 1 < path.size(); ++i) key->directory += "/" + path[i];
    key->file = key->directory + "/" + path.back() + ".reg";
    if (!platform::makePrivateFolders(key->directory)) {
        reportSaveFailure(*key, std::strerror(errno));
        return ERROR_ACCESS_DENIED;
    }

    std::string text;
    switch (platform::readWholeFile(key->file, platform::MAX_SETTINGS_FILE_SIZE, &text, &key->unreadable)) {
        case platform::FileRead::Missing: key->created = true; break;
        case platform::FileRead::Read: key->values = key->saved = platform::parseSettingsFile(text); break;
        case platform::FileRead::Failed:
            key->writable = false;
            report("read settings from", key->file, key->unreadable);
            break;
    }
    key->lastSeen = identityOf(key->file);
    const bool created = key->created;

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
    if (!open->writable) {
        open->refusedWrites = true;
        return ERROR_ACCESS_DENIED;
    }
    for (StoredValue& existing : open->values) {
        if (existing.name == value.name) {
            existing = std::move(value);
            return ERROR_SUCCESS;
        }
    }
    open->values.push_back(std::move(value));
    return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    Key* open = findKey(key);
    return open == nullptr ? ERROR_INVALID_HANDLE : flushKey(*open);
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    Keys& k = keys();
    std::lock_guard<std::mutex> lock(k.mutex);
    auto it = k.open.find(reinterpret_cast<uintptr_t>(key));
    if (it == k.open.end()) return ERROR_INVALID_HANDLE;
    const LSTATUS flushed = flushKey(*it->second);
    k.open.erase(it);
    return flushed;
}
