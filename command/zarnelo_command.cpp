// zarnelo-command: sends one menu command (a WM_COMMAND id) to the newest running Zarnelo of this user.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "command/command_sender.h"

namespace {

// Turns the single command-line argument into a command id, has sendCommandToNewestGame deliver
// it, and maps the result to an exit status. The status is 0 for an accepted command, help or
// version, 1 when no game listens, 2 for wrong usage, and 3 when a game did not accept the command
// or did not answer. Only requested help and version text goes to stdout; everything else goes to
// stderr.
const char USAGE[] =
    "usage: zarnelo-command ID\n"
    "       zarnelo-command --help | -h | --version\n"
    "Sends the command number ID (0 to 65535) to the newest running Zarnelo, as if chosen from its menu;\n"
    "e.g. 9004 New, 9024 End Game, 9001 Exit, 9021 sound cues on or off, 9040 memory game, 9041 open game.\n"
    "See zarnelo-command(6).\n";

// A decimal number 0..65535, nothing else.
bool parseId(const char* text, unsigned* id) {
    // At most five digits keep value at or below 99999, so the sum below cannot overflow. Leading
    // zeros count: "09004" passes, "009004" does not.
    if (*text == '\0' || std::strlen(text) > 5) return false;
    unsigned value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + static_cast<unsigned>(*c - '0');
    }
    // Keeps main's cast to uint16_t exact; 70000 would otherwise be sent as 4464.
    if (value > 65535) return false;
    *id = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("zarnelo-command " ZARNELO_VERSION "\n", stdout);
        return 0;
    }
    unsigned id = 0;
    // argc is tested first, so parseId gets an existing argument.
    if (argc != 2 || !parseId(argv[1], &id)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An unset variable gives null, from which no std::string may be built; the empty string makes
    // commandFolder return empty, and the result is NoGame.
    switch (command::sendCommandToNewestGame(static_cast<uint16_t>(id), runtime ? runtime : "")) {
        case command::CommandSendResult::Accepted:
            return 0;
        case command::CommandSendResult::NoGame:
            std::fputs("zarnelo-command: no game is running\n", stderr);
            return 1;
        case command::CommandSendResult::Busy:
            std::fputs("zarnelo-command: the game has too many commands waiting (is a box open?); "
                       "it did not take this one\n",
                       stderr);
            return 3;
        case command::CommandSendResult::Refused:
            std::fputs("zarnelo-command: the game refused the command (too many at once?)\n", stderr);
            return 3;
        case command::CommandSendResult::NoAnswer:
            std::fputs("zarnelo-command: the game did not answer\n", stderr);
            return 3;
    }
    return 3;
}
