// Reads a progress file (the user's own, or one a teacher collected) and prints its table.
#include "start/progress_report.h"

#include <cstdio>

#include "platform/registry/whole_file.h"
#include "platform/win_user_files.h"
#include "progress/learner_record.h"
#include "progress/progress.h"
#include "progress/progress_file.h"
#include "progress/progress_table.h"

namespace start {

namespace {

constexpr size_t MAX_PROGRESS_FILE_SIZE = 4u << 20;   // far more than years of play write

int fail(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zarnelo: cannot read the progress in %s: %s\n", path.c_str(), reason.c_str());
    return 1;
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
        switch (platform::readWholeFile(file, MAX_PROGRESS_FILE_SIZE + 1, &text, &reason)) {
            case platform::FileRead::Read: break;
            case platform::FileRead::Missing: return fail(path, "no such file");
            case platform::FileRead::Failed: return fail(path, reason);
        }
        if (text.size() > MAX_PROGRESS_FILE_SIZE) return fail(path, "too large to be a progress file");
    }
    LearnerRecord record;
    if (!missing && !parseProgressFile(text, &record)) return fail(path, "not a progress file, or a damaged one");
    std::fputs(progressTable(record).c_str(), stdout);
    return 0;
}

}  // namespace start
