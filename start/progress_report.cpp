// Reads a progress file (the user's own, or one a teacher collected) and prints its table.
#include "start/progress_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win_user_files.h"
#include "progress/learner_record.h"
#include "progress/progress.h"
#include "progress/progress_file.h"
#include "progress/progress_table.h"

namespace start {

namespace {

int fail(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zarnelo: cannot read the progress in %s: %s\n", path.c_str(), reason.c_str());
    return 1;
}

// A collected file, named on the command line: read with the C library, the same on every
// platform. Up to one byte more than the largest file taken, to tell one that is too large.
bool readNamedFile(const std::string& path, std::string* text, std::string* reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *reason = errno == ENOENT ? std::string("no such file") : std::strerror(errno);
        return false;
    }
    char block[16384];
    size_t got = 0;
    while (text->size() <= MAX_USER_FILE_SIZE && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        text->append(block, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        *reason = std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

int printProgressReport(const std::string& file) {
    const std::string path = file.empty() ? userFilePath(PROGRESS_FILE_NAME) : file;
    std::string text, reason;
    bool missing = false;
    if (file.empty()) {
        switch (readUserFile(PROGRESS_FILE_NAME, &text, &reason)) {
            case UserFileRead::Read: break;
            case UserFileRead::Missing: missing = true; break;
            case UserFileRead::Failed: return fail(path, reason);
        }
    } else {
        if (!readNamedFile(file, &text, &reason)) return fail(path, reason);
        if (text.size() > MAX_USER_FILE_SIZE) return fail(path, "too large to be a progress file");
    }
    LearnerRecord record;
    if (!missing && !parseProgressFile(text, &record)) return fail(path, "not a progress file, or a damaged one");
    std::fputs(progressTable(record).c_str(), stdout);
    return 0;
}

}  // namespace start
