// `zarnelo --progress [FILE]`: the learner's table on standard output, without a display.
#pragma once

#include <string>

namespace start {

// Prints the table of the progress file (the user's own when file is empty); returns the exit
// status: 0, or 1 with one line on standard error when the file cannot be read or is not a
// progress file. A learner with no file yet gets the header row alone.
int printProgressReport(const std::string& file);

}  // namespace start
