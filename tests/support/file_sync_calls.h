// Records, in order, the calls that put a file's data on the disk (fsync, fdatasync) and the renames the program makes.
#pragma once

#include <string>
#include <vector>

struct FileSyncCall {
    enum Kind { Sync, Rename };
    Kind kind;
    std::string path;     // the file or folder synced, or the name renamed
    std::string target;   // the name it was renamed to (Rename only)
};

// While one lives, every fsync, fdatasync and rename of the process is noted. The test
// program's own definitions of those C library functions stand in front of the library's
// (the platform code is linked into the program) and hand every call on to it.
class FileSyncRecorder {
public:
    FileSyncRecorder();
    ~FileSyncRecorder();
    FileSyncRecorder(const FileSyncRecorder&) = delete;
    FileSyncRecorder& operator=(const FileSyncRecorder&) = delete;

    std::vector<FileSyncCall> calls() const;
};
