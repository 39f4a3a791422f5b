// Sends one command to the newest running game over the command channel (the client side of command_wire.h).
#pragma once

#include <cstdint>
#include <string>

namespace command {

enum class CommandSendResult {
    Accepted,   // the game posted the command to its window
    Busy,       // the game has too many commands waiting (e.g. while a box is open)
    Refused,    // the game refused it (e.g. over the rate limit)
    NoAnswer,   // a game took the connection but gave no answer in time
    NoGame,     // no game listens under the runtime folder
};

// Tries the games under <runtimeFolder>/zarnelo newest first: the first socket that takes
// the connection gets the command, and its answer is awaited up to answerTimeoutMilliseconds.
CommandSendResult sendCommandToNewestGame(uint16_t id, const std::string& runtimeFolder,
                                          int answerTimeoutMilliseconds = 2000);

}  // namespace command
