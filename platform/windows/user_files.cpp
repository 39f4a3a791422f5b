// The user's data files on Windows, in the roaming application data folder
// (%APPDATA%\Zarnelo), read and replaced whole (win_user_files.h). A new file is written
// beside the old one, flushed to the disk and then moved over it in one step.
#include <cstring>
#include <string>

#include <shlobj.h>

#include "platform/win32.h"
#include "platform/windows/utf8_text.h"

namespace {

// Only a plain name: nothing may reach outside the data folder.
bool isPlainName(const char* name) {
    return name != nullptr && *name != '\0' && std::strpbrk(name, "/\\:") == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

// What Windows says of error code error, in one line.
std::string reasonOf(DWORD error) {
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring wide = length > 0 && message != nullptr ? std::wstring(message, length) : std::wstring();
    LocalFree(message);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.')) wide.pop_back();
    return wide.empty() ? "error " + std::to_string(error) : platform::windows::utf8OfWide(wide);
}

// The game's data folder, %APPDATA%\Zarnelo; empty when Windows gives no roaming folder.
std::wstring dataFolder() {
    wchar_t* roaming = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming)) && roaming != nullptr) {
        folder = std::wstring(roaming) + L"\\Zarnelo";
    }
    CoTaskMemFree(roaming);
    return folder;
}

std::wstring widePathOf(const char* name) {
    const std::wstring folder = dataFolder();
    if (folder.empty() || !isPlainName(name)) return {};
    return folder + L"\\" + platform::windows::wideOfUtf8(name, static_cast<int>(std::strlen(name)));
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now, so that the file can be moved; false when the close failed.
    bool close() {
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

private:
    HANDLE handle_;
};

}  // namespace

std::string userFilePath(const char* name) {
    const std::wstring path = widePathOf(name);
    return path.empty() ? std::string() : platform::windows::utf8OfWide(path);
}

UserFileRead readUserFile(const char* name, std::string* text, std::string* reason) {
    text->clear();
    const std::wstring path = widePathOf(name);
    if (path.empty()) {
        *reason = "no application data folder to keep it in";
        return UserFileRead::Failed;
    }
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return UserFileRead::Missing;
        *reason = reasonOf(error);
        return UserFileRead::Failed;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        *reason = reasonOf(GetLastError());
        return UserFileRead::Failed;
    }
    if (size.QuadPart > static_cast<LONGLONG>(MAX_USER_FILE_SIZE)) {
        *reason = "larger than any file of ours";
        return UserFileRead::Failed;
    }
    std::string read(static_cast<size_t>(size.QuadPart), '\0');
    DWORD done = 0;
    if (!read.empty() && (!ReadFile(file.get(), read.data(), static_cast<DWORD>(read.size()), &done, nullptr) ||
                          done != read.size())) {
        *reason = done != read.size() ? "shorter than its size" : reasonOf(GetLastError());
        return UserFileRead::Failed;
    }
    *text = std::move(read);
    return UserFileRead::Read;
}

bool writeUserFile(const char* name, const std::string& text, std::string* reason) {
    const std::wstring path = widePathOf(name);
    if (path.empty()) {
        *reason = "no application data folder to keep it in";
        return false;
    }
    if (!CreateDirectoryW(dataFolder().c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        *reason = reasonOf(GetLastError());
        return false;
    }
    const std::wstring fresh = path + L".new";
    {
        FileHandle file(
            CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            *reason = reasonOf(GetLastError());
            return false;
        }
        DWORD written = 0;
        const bool whole = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size();
        // On the disk before it replaces the old file, so that a power cut leaves one or the other.
        const bool flushed = whole && FlushFileBuffers(file.get());
        const DWORD error = GetLastError();
        if (!file.close() || !flushed) {
            *reason = reasonOf(flushed ? GetLastError() : error);
            DeleteFileW(fresh.c_str());
            return false;
        }
    }
    if (!MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *reason = reasonOf(GetLastError());
        DeleteFileW(fresh.c_str());
        return false;
    }
    return true;
}
