// The program's own command line: --help, --version and --progress, and nothing else; the toolkit's options are not offered.
#pragma once

#include <string>

namespace start {

// What the program does with its arguments, before it opens a window.
struct CommandLineAnswer {
    bool startGame = false;   // no arguments: the game starts
    bool printProgress = false;   // --progress [FILE]: the learner's table, then the end
    std::string progressFile;     // the FILE given, else empty: the user's own
    int exitStatus = 0;       // otherwise the program ends at once with this status...
    std::string output;       // ...after printing this on standard output
    std::string error;        // and this on standard error
};

// argv[0] names the program; version is the release's, as --version prints it.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv, const char* version);

}  // namespace start
