// fsync, fdatasync and rename as the test program's own, noting each call for FileSyncRecorder before the C library makes it.
#include "tests/support/file_sync_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

// Puts this program's own fsync, fdatasync and rename in front of the C library's, so that a test
// can read back the order in which they were called. Each wrapper notes its call and then returns
// the real function's result, so calls that fail are listed too. The mutex guards the flag and the
// list, and nothing is kept unless a recorder has set the flag.
std::mutex mutex;
bool recording = false;
std::vector<FileSyncCall> noted;

// The file an open descriptor stands for.
std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    // readlink adds no terminating null, so the string is built from the returned length; a failed
    // lookup gives an empty path.
    const ssize_t length = readlink(link, path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

void note(FileSyncCall call) {
    std::lock_guard<std::mutex> lock(mutex);
    if (recording) noted.push_back(std::move(call));
}

// RTLD_NEXT looks past this program's definition; finding that one again would make the wrapper
// call itself endlessly.
template <class Function>
Function library(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    note({FileSyncCall::Sync, pathOf(fd), {}});
    static const auto real = library<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    note({FileSyncCall::Sync, pathOf(fd), {}});
    static const auto real = library<int (*)(int)>("fdatasync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    note({FileSyncCall::Rename, from, to});
    static const auto real = library<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

FileSyncRecorder::FileSyncRecorder() {
    std::lock_guard<std::mutex> lock(mutex);
    noted.clear();
    recording = true;
}

FileSyncRecorder::~FileSyncRecorder() {
    std::lock_guard<std::mutex> lock(mutex);
    recording = false;
    noted.clear();
}

std::vector<FileSyncCall> FileSyncRecorder::calls() const {
    std::lock_guard<std::mutex> lock(mutex);
    return noted;
}
