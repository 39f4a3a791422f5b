// zarnelo-command-probe: sends the running game what zarnelo-command never would, for the end-to-end tests.
//
//   zarnelo-command-probe bytes HEX     one connection carrying the bytes HEX (two hex digits a
//                                       byte), then the end of sending; prints the game's answer:
//                                       accepted, refused, closed (no answer) or none (nothing in 5 s)
//   zarnelo-command-probe silent MS     connects and sends nothing; prints "closed after N ms"
//                                       once the game drops the connection, or "open" after MS ms
//   zarnelo-command-probe flood N ID    sends command ID N times as fast as it can; prints
//                                       "accepted A refused R busy B other O" (busy: the
//                                       window had too many commands waiting; other: no answer)
// The game is the newest under $XDG_RUNTIME_DIR/zarnelo. Exit status 0, or 2 on bad usage
// or when no game could be reached.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command/command_sender.h"
#include "command/command_wire.h"

namespace {

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime ? runtime : "";
}

int connectToNewestGame() {
    const std::vector<std::string> sockets = command::commandSocketsNewestFirst(command::commandFolder(runtimeFolder()));
    for (const std::string& path : sockets) {
        const int fd = command::connectCommandSocket(path, false);
        if (fd >= 0) return fd;
    }
    std::fprintf(stderr, "zarnelo-command-probe: no game is running\n");
    std::exit(2);
}

bool parseHex(const char* text, std::vector<unsigned char>* bytes) {
    const size_t length = std::strlen(text);
    if (length % 2 != 0) return false;
    for (size_t i = 0; i < length; i += 2) {
        char pair[3] = {text[i], text[i + 1], '\0'};
        char* end = nullptr;
        const long value = std::strtol(pair, &end, 16);
        if (*end != '\0') return false;
        bytes->push_back(static_cast<unsigned char>(value));
    }
    return true;
}

int sendBytes(const std::vector<unsigned char>& bytes) {
    const int fd = connectToNewestGame();
    // The game may refuse and close before a long message is all sent; that is an answer too.
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    pollfd watched{fd, POLLIN, 0};
    const char* answer = "none";
    if (poll(&watched, 1, 5000) == 1) {
        char byte = 0;
        const ssize_t got = read(fd, &byte, 1);
        answer = got != 1 ? "closed" : byte == command::COMMAND_ACCEPTED ? "accepted" : "refused";
    }
    std::printf("%s\n", answer);
    close(fd);
    return 0;
}

int stayWithoutSending(int milliseconds) {
    const int fd = connectToNewestGame();
    const auto start = std::chrono::steady_clock::now();
    pollfd watched{fd, POLLIN, 0};
    if (poll(&watched, 1, milliseconds) == 1) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf("closed after %lld ms\n", static_cast<long long>(waited.count()));
    } else {
        std::printf("open\n");
    }
    close(fd);
    return 0;
}

int flood(int count, uint16_t id) {
    int accepted = 0;
    int refused = 0;
    int busy = 0;
    int other = 0;
    for (int i = 0; i < count; ++i) {
        switch (command::sendCommandToNewestGame(id, runtimeFolder())) {
            case command::CommandSendResult::Accepted: ++accepted; break;
            case command::CommandSendResult::Refused: ++refused; break;
            case command::CommandSendResult::Busy: ++busy; break;
            default: ++other; break;
        }
    }
    std::printf("accepted %d refused %d busy %d other %d\n", accepted, refused, busy, other);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: zarnelo-command-probe bytes HEX | silent MS | flood N ID\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "bytes") == 0) {
        std::vector<unsigned char> bytes;
        if (!parseHex(argv[2], &bytes)) return usage();
        return sendBytes(bytes);
    }
    if (argc == 3 && std::strcmp(argv[1], "silent") == 0) return stayWithoutSending(std::atoi(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "flood") == 0) {
        return flood(std::atoi(argv[2]), static_cast<uint16_t>(std::atoi(argv[3])));
    }
    return usage();
}
