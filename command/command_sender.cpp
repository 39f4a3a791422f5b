// The client side of the command channel: connect, send the 8 bytes, end the sending side, read the answer.
#include "command/command_sender.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "command/command_wire.h"

namespace command {

namespace {

bool sendAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;   // 8 bytes always fit a fresh socket's buffer, so EAGAIN means trouble too
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

CommandSendResult awaitAnswer(int fd, int timeoutMilliseconds) {
    pollfd watched{fd, POLLIN, 0};
    int ready;
    while ((ready = poll(&watched, 1, timeoutMilliseconds)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return CommandSendResult::NoAnswer;
    char answer = 0;
    ssize_t got;
    while ((got = read(fd, &answer, 1)) < 0 && errno == EINTR) {
    }
    if (got != 1) return CommandSendResult::NoAnswer;
    if (answer == COMMAND_ACCEPTED) return CommandSendResult::Accepted;
    return answer == COMMAND_BUSY ? CommandSendResult::Busy : CommandSendResult::Refused;
}

}  // namespace

CommandSendResult sendCommandToNewestGame(uint16_t id, const std::string& runtimeFolder, int answerTimeoutMilliseconds) {
    const std::string folder = commandFolder(runtimeFolder);
    if (folder.empty()) return CommandSendResult::NoGame;
    unsigned char message[COMMAND_MESSAGE_SIZE];
    encodeCommandMessage(id, message);
    for (const std::string& path : commandSocketsNewestFirst(folder)) {
        // Non-blocking, so that a game too swamped to accept cannot hold the sender up.
        const int fd = connectCommandSocket(path, true);
        if (fd < 0 && errno == EAGAIN) return CommandSendResult::NoAnswer;
        if (fd < 0) continue;   // a socket nobody listens on any more: try the next game
        CommandSendResult result = CommandSendResult::NoAnswer;
        if (sendAll(fd, message, sizeof message) && shutdown(fd, SHUT_WR) == 0) {
            result = awaitAnswer(fd, answerTimeoutMilliseconds);
        }
        close(fd);
        return result;
    }
    return CommandSendResult::NoGame;
}

}  // namespace command
