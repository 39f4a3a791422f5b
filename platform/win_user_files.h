// Ours, not a Win32 call: the user's own data files (the learner's progress), each read whole
// and replaced whole in one step, so that a file is always the old one or the new one.
#pragma once

#include <cstddef>
#include <string>

// A data file is small (the progress of years of play is some tens of kilobytes); one that
// is larger than this is not ours and is not read.
inline constexpr size_t MAX_USER_FILE_SIZE = 4u << 20;

enum class UserFileRead {
    Read,      // the whole file is in text
    Missing,   // there is no such file yet
    Failed,    // it is there but cannot be read whole; reason says why
};

// The file named name (a plain name, no folders) in the user's data folder.
UserFileRead readUserFile(const char* name, std::string* text, std::string* reason);
// Replaces the file with text, making the folder first where it is missing. False, with the
// reason, when that cannot be done; the old file is then as it was.
bool writeUserFile(const char* name, const std::string& text, std::string* reason);
// Where the file lives, for messages; empty when the user has no data folder.
std::string userFilePath(const char* name);
// Says what went wrong with the file, in one line on standard error (and in the trace) naming
// it: "zarnelo: <path>: <what>". The same line is said once only.
void reportUserFileProblem(const char* name, const char* what);
