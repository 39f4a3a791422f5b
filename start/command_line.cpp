// Answers --help and --version on standard output with status 0, asks for the progress table
// with --progress, and refuses any other argument with one line on standard error and status
// 2, as desktop programs on Linux do.
#include "start/command_line.h"

#include <cstring>

namespace start {

namespace {

constexpr int USAGE_ERROR_STATUS = 2;

const char HELP[] =
    "Usage: zarnelo [--help | --version | --progress [FILE]]\n"
    "A memory card game for learning the 28 letters of the Arabic alphabet.\n"
    "Everything else is chosen from the game's menus; zarnelo-command sends it a menu command\n"
    "from another program. See zarnelo(6) and zarnelo-command(6).\n"
    "\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n"
    "  --progress [FILE]  print the learner's progress (letter, form, found, missed, confused\n"
    "                     with) from FILE, or from your own progress file, and exit\n";

}  // namespace

CommandLineAnswer answerCommandLine(int argc, const char* const* argv, const char* version) {
    CommandLineAnswer answer;
    if (argc <= 1) {
        answer.startGame = true;
        return answer;
    }
    const char* first = argv[1];
    if (argc <= 3 && std::strcmp(first, "--progress") == 0) {
        answer.printProgress = true;
        if (argc == 3) answer.progressFile = argv[2];
    } else if (argc == 2 && std::strcmp(first, "--help") == 0) {
        answer.output = HELP;
    } else if (argc == 2 && std::strcmp(first, "--version") == 0) {
        answer.output = std::string("zarnelo ") + version + "\n";
    } else {
        // The first argument that is not understood: every one, or the second of two options.
        const bool firstIsOption = std::strcmp(first, "--help") == 0 || std::strcmp(first, "--version") == 0;
        const bool progressWithFile = std::strcmp(first, "--progress") == 0;   // and one more
        const char* refused = progressWithFile ? argv[3] : firstIsOption ? argv[2] : first;
        answer.exitStatus = USAGE_ERROR_STATUS;
        answer.error = std::string("zarnelo: unexpected argument '") + refused + "' (see zarnelo --help)\n";
    }
    return answer;
}

}  // namespace start
