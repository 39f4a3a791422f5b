// The command channel's listener thread and its start and stop (see command_channel.h).
#include "command/command_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "command/command_rate_limiter.h"
#include "command/command_wire.h"
#include "platform/host.h"
#include "platform/kernel/trace_rate_limit.h"
#include "platform/reset_hooks.h"
#include "platform/win_trace.h"
#include "platform/win_user.h"

namespace command {

namespace {

using SteadyClock = std::chrono::steady_clock;

uint64_t millisecondsOf(SteadyClock::time_point time) {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

// " (and 12 more like it)" after a rate-limited line that held others back, else "".
std::string heldBackNote(platform::TraceRateLimit& limit) {
    const unsigned held = limit.takeHeldBack();
    return held == 0 ? std::string() : " (and " + std::to_string(held) + " more like it)";
}

// Counts the drops of one kind during a burst and traces the burst's start and its size,
// so that a flood costs two trace lines, not one per connection.
class DropBurst {
public:
    explicit DropBurst(const char* what) : what(what) {}
    void drop() {
        if (count++ == 0) trace("command channel: %s; dropping the rest\n", what);
    }
    void settle() {
        if (count > 0) trace("command channel: dropped %d (%s)\n", count, what);
        count = 0;
    }

private:
    const char* what;
    int count = 0;
};

// Makes <runtime>/zarnelo if needed and makes sure it is a folder of ours that only we can enter.
bool prepareFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        trace("command channel: cannot make %s: %s; not listening\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    struct stat status;
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        trace("command channel: %s is not a folder; not listening\n", folder.c_str());
        return false;
    }
    if (status.st_uid != geteuid()) {
        trace("command channel: %s belongs to another user; not listening\n", folder.c_str());
        return false;
    }
    if ((status.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) {
        trace("command channel: cannot restrict %s: %s; not listening\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// Removes the socket files nobody listens on (left by a program that crashed), and any
// file of our own process id.
void removeStaleSockets(const std::string& folder, const std::string& ownPath) {
    for (const std::string& path : commandSocketsNewestFirst(folder)) {
        if (path != ownPath) {
            const int fd = connectCommandSocket(path, true);
            if (fd >= 0) {
                close(fd);
                continue;
            }
            if (errno != ECONNREFUSED && errno != ENOENT) continue;   // busy or unreadable: leave it
        }
        if (unlink(path.c_str()) == 0) trace("command channel: removed the stale socket %s\n", path.c_str());
    }
}

// Anything but a socket at the channel's own path (in our private folder) stands where a
// stale socket would: it goes as well.
void clearOwnPath(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || S_ISSOCK(status.st_mode)) return;
    if (unlink(path.c_str()) == 0 || (S_ISDIR(status.st_mode) && rmdir(path.c_str()) == 0)) {
        trace("command channel: removed what stood at %s\n", path.c_str());
    } else {
        trace("command channel: cannot remove what stands at %s: %s\n", path.c_str(), std::strerror(errno));
    }
}

// Points <folder>/newest at socketName, replacing the link in one step.
void linkNewest(const std::string& folder, const std::string& socketName) {
    const std::string link = folder + "/" + NEWEST_COMMAND_LINK;
    const std::string temporary = folder + "/.newest-" + std::to_string(getpid());
    unlink(temporary.c_str());
    if (symlink(socketName.c_str(), temporary.c_str()) != 0 || rename(temporary.c_str(), link.c_str()) != 0) {
        trace("command channel: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
    }
}

void unlinkNewestIfOurs(const std::string& folder, const std::string& socketName) {
    const std::string link = folder + "/" + NEWEST_COMMAND_LINK;
    char target[256];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return;
    target[length] = '\0';
    if (socketName == target) unlink(link.c_str());
}

// One connection whose message is still coming in.
struct Peer {
    int fd = -1;
    SteadyClock::time_point deadline;                      // its one second, from its connection
    unsigned char bytes[COMMAND_MESSAGE_SIZE + 1] = {};   // one more than a message, to see a long one
    size_t size = 0;
};

class CommandListener {
public:
    CommandListener(HWND window, const CommandChannelOptions& options, std::string folder, std::string socketName,
                    int listenFd, int wakeRead, int wakeWrite)
        : targetWindow(window),
          options(options),
          folder(std::move(folder)),
          socketName(std::move(socketName)),
          socketFile(this->folder + "/" + this->socketName),
          listenFd(listenFd),
          wakeRead(wakeRead),
          wakeWrite(wakeWrite),
          limiter(options.maxCommandsPerSecond),
          peerUid(options.peerUid >= 0 ? static_cast<uid_t>(options.peerUid) : geteuid()),
          clock(options.clock ? options.clock : [] { return SteadyClock::now(); }) {
        thread = std::thread([this] { run(); });
    }

    ~CommandListener() {
        const char stop = 1;
        while (write(wakeWrite, &stop, 1) < 0 && errno == EINTR) {
        }
        thread.join();
        removeSocket();
        close(listenFd);
        close(wakeRead);
        close(wakeWrite);
        trace("command channel: stopped\n");
    }

    HWND window() const { return targetWindow; }
    const std::string& socketPath() const { return socketFile; }
    // False once the listener has stopped on its own (its socket is gone then).
    bool listening() const { return !failed.load(); }

private:
    void run() {
        std::vector<pollfd> watched;
        for (;;) {
            // One reading of the clock a pass: the listening socket is left out of the poll
            // only together with a timeout that ends at the pause's end.
            const SteadyClock::time_point now = clock();
            const bool paused = now < acceptResumes;
            watched.clear();
            watched.push_back({wakeRead, POLLIN, 0});
            watched.push_back({listenFd, static_cast<short>(paused ? 0 : POLLIN), 0});
            for (const Peer& peer : peers) watched.push_back({peer.fd, POLLIN, 0});

            if (poll(watched.data(), watched.size(), pollTimeout(now, paused)) < 0 && errno != EINTR) {
                const int error = errno;
                failed = true;
                removeSocket();
                trace("command channel: poll failed: %s; no longer listening, %s removed\n", std::strerror(error),
                      socketFile.c_str());
                break;
            }
            if (watched[0].revents != 0) break;
            // Read the peers before accepting new ones: the indices of watched match peers now.
            for (size_t i = peers.size(); i-- > 0;) {
                if (watched[i + 2].revents != 0) readPeer(i);
            }
            dropLatePeers();
            if (watched[1].revents != 0) acceptPeers();
        }
        for (const Peer& peer : peers) close(peer.fd);
        peers.clear();
        overLimit.settle();
        tooManyPeers.settle();
        tooManyWaiting.settle();
    }

    // The socket and the link to it go as soon as nobody answers on them (twice is harmless).
    void removeSocket() {
        std::lock_guard<std::mutex> lock(removal);
        if (removed) return;
        removed = true;
        unlinkNewestIfOurs(folder, socketName);
        unlink(socketFile.c_str());
    }

    int pollTimeout(SteadyClock::time_point now, bool paused) const {
        if (peers.empty() && !paused) return -1;
        SteadyClock::time_point next = paused ? acceptResumes : SteadyClock::time_point::max();
        for (const Peer& peer : peers) next = std::min(next, peer.deadline);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
        return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
    }

    void acceptPeers() {
        for (;;) {
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) return pauseAccepting();
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    trace("command channel: accept failed: %s\n", std::strerror(errno));
                return;
            }
            if (failedAccepts > 0) {
                trace("command channel: accepting again after %d failed tries\n", failedAccepts);
                failedAccepts = 0;
            }
            ucred credentials{};
            socklen_t length = sizeof credentials;
            if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials) {
                trace("command channel: cannot tell who connected; refused\n");
                close(fd);
                continue;
            }
            if (credentials.uid != peerUid) {
                if (otherUserLines.allow()) {
                    trace("command channel: refused a connection from user %u (process %d)%s\n",
                          static_cast<unsigned>(credentials.uid), static_cast<int>(credentials.pid),
                          heldBackNote(otherUserLines).c_str());
                }
                close(fd);
                continue;
            }
            Peer peer;
            peer.fd = fd;
            peer.deadline = clock() + std::chrono::milliseconds(options.peerDeadlineMilliseconds);
            peers.push_back(peer);
            // A sender that wrote its message before connecting is served at once, slot or no slot.
            readPeer(peers.size() - 1);
            if (peers.empty() || peers.back().fd != fd) continue;
            // Every slot is held by slower senders: the oldest gives its slot up, so that
            // connections that go slow cannot shut out one that comes fast.
            if (peers.size() > static_cast<size_t>(std::max(options.maxOpenPeers, 1))) {
                tooManyPeers.drop();
                closePeer(0);
            } else {
                tooManyPeers.settle();
            }
        }
    }

    // No descriptor for the waiting connection: try again after a pause rather than at once
    // (the socket stays readable, so polling it would spin), and say so at most once a second.
    void pauseAccepting() {
        const int error = errno;
        const SteadyClock::time_point now = clock();
        acceptResumes = now + std::chrono::milliseconds(options.acceptBackoffMilliseconds);
        ++failedAccepts;
        if (now >= nextAcceptTrace) {
            trace("command channel: accept failed: %s; trying again in %d ms (%d failed tries)\n",
                  std::strerror(error), options.acceptBackoffMilliseconds, failedAccepts);
            nextAcceptTrace = now + std::chrono::seconds(1);
        }
    }

    // Reads what peer i sent; judges the message when the peer's side has ended or it sent too much.
    void readPeer(size_t i) {
        Peer& peer = peers[i];
        for (;;) {
            const ssize_t got = read(peer.fd, peer.bytes + peer.size, sizeof peer.bytes - peer.size);
            if (got > 0) {
                peer.size += static_cast<size_t>(got);
                if (peer.size == sizeof peer.bytes) return finishPeer(i);   // longer than a message
                continue;
            }
            if (got == 0) return finishPeer(i);
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            trace("command channel: a peer's connection failed: %s\n", std::strerror(errno));
            return closePeer(i);
        }
    }

    void finishPeer(size_t i) {
        Peer& peer = peers[i];
        uint16_t id = 0;
        const CommandMessageFault fault = checkCommandMessage(peer.bytes, peer.size, &id);
        if (fault == CommandMessageFault::Empty) {
            if (emptyLines.allow()) trace("command channel: a peer left without a message%s\n", heldBackNote(emptyLines).c_str());
            return closePeer(i);
        }
        if (fault != CommandMessageFault::None) {
            platform::TraceRateLimit& lines = faultLines[static_cast<size_t>(fault)];
            if (lines.allow()) trace("command channel: dropped %s%s\n", describeCommandFault(fault), heldBackNote(lines).c_str());
            return answerPeer(i, COMMAND_REFUSED);
        }
        if (platform::postedMessageCount(targetWindow, WM_COMMAND) >=
            static_cast<size_t>(std::max(options.maxWaitingCommands, 0))) {
            tooManyWaiting.drop();
            return answerPeer(i, COMMAND_BUSY);
        }
        tooManyWaiting.settle();
        if (!limiter.allow(millisecondsOf(clock()))) {
            overLimit.drop();
            return answerPeer(i, COMMAND_REFUSED);
        }
        overLimit.settle();
        if (!PostMessageA(targetWindow, WM_COMMAND, id, 0)) {
            trace("command channel: the window took no command %u\n", static_cast<unsigned>(id));
            return answerPeer(i, COMMAND_REFUSED);
        }
        trace("command channel: command %u\n", static_cast<unsigned>(id));
        answerPeer(i, COMMAND_ACCEPTED);
    }

    void dropLatePeers() {
        const SteadyClock::time_point now = clock();
        for (size_t i = peers.size(); i-- > 0;) {
            if (peers[i].deadline > now) continue;
            if (latePeerLines.allow()) {
                trace("command channel: dropped a peer that sent no whole message within %d ms%s\n",
                      options.peerDeadlineMilliseconds, heldBackNote(latePeerLines).c_str());
            }
            closePeer(i);
        }
    }

    // One byte of answer, never waiting: a peer that cannot take it simply misses it.
    void answerPeer(size_t i, char answer) {
        (void)send(peers[i].fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        closePeer(i);
    }

    void closePeer(size_t i) {
        close(peers[i].fd);
        peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(i));
    }

    const HWND targetWindow;
    const CommandChannelOptions options;
    const std::string folder;
    const std::string socketName;
    const std::string socketFile;
    const int listenFd;
    const int wakeRead;
    const int wakeWrite;
    CommandRateLimiter limiter;
    const uid_t peerUid;
    const std::function<SteadyClock::time_point()> clock;
    std::vector<Peer> peers;                        // listener thread only, oldest first
    DropBurst overLimit{"more commands than the rate limit"};
    DropBurst tooManyPeers{"too many connections at once; the oldest give their place up"};
    DropBurst tooManyWaiting{"too many commands waiting for the window"};
    SteadyClock::time_point acceptResumes{};        // no accepting before this
    SteadyClock::time_point nextAcceptTrace{};      // no line about failed accepts before this
    int failedAccepts = 0;                          // since the last accept that worked
    // One line a second for each kind of peer a flood brings.
    platform::TraceRateLimit otherUserLines, emptyLines, latePeerLines;
    platform::TraceRateLimit faultLines[static_cast<size_t>(CommandMessageFault::NotWmCommand) + 1];
    std::atomic<bool> failed{false};                // the listener stopped on its own
    std::mutex removal;
    bool removed = false;                           // the socket file is gone; guarded by removal
    std::thread thread;
};

// Binds and listens on path; -1 (with a trace line) on failure.
int listenOn(const std::string& path) {
    sockaddr_un address;
    if (!makeSocketAddress(path, &address)) {
        trace("command channel: the path %s is too long for a socket; not listening\n", path.c_str());
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        trace("command channel: no socket: %s; not listening\n", std::strerror(errno));
        return -1;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 16) != 0) {
        trace("command channel: cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
        close(fd);
        return -1;
    }
    return fd;
}

struct ChannelState {
    std::unique_ptr<CommandListener> listener;
    bool enabled = false;
};

// Never destroyed: a listener still running when the process exits must not be joined by a static destructor.
ChannelState& channel() {
    static ChannelState* state = new ChannelState;
    return *state;
}

void resetCommandChannel() {
    channel().listener.reset();
    setCommandChannelEnabled(false);
}

[[maybe_unused]] const bool registered = (platform::onResetForTests(&resetCommandChannel), true);

}  // namespace

CommandChannelOptions commandChannelOptionsFromEnvironment() {
    CommandChannelOptions options;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) options.runtimeFolder = runtime;
    return options;
}

bool startCommandChannel(HWND window) {
    return startCommandChannel(window, commandChannelOptionsFromEnvironment());
}

bool startCommandChannel(HWND window, const CommandChannelOptions& options) {
    if (commandChannelRunning()) {
        trace("command channel: already listening\n");
        return false;
    }
    channel().listener.reset();   // one that stopped on its own
    const std::string folder = commandFolder(options.runtimeFolder);
    if (folder.empty()) {
        trace("command channel: no usable XDG_RUNTIME_DIR; not listening\n");
        return false;
    }
    if (!prepareFolder(folder)) return false;
    const std::string socketName = commandSocketName(static_cast<long>(getpid()));
    const std::string path = folder + "/" + socketName;
    removeStaleSockets(folder, path);
    clearOwnPath(path);
    const int listenFd = listenOn(path);
    if (listenFd < 0) return false;
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        trace("command channel: no wake-up pipe: %s; not listening\n", std::strerror(errno));
        close(listenFd);
        unlink(path.c_str());
        return false;
    }
    linkNewest(folder, socketName);
    trace("command channel: listening on %s\n", path.c_str());
    channel().listener = std::make_unique<CommandListener>(window, options, folder, socketName, listenFd, wake[0], wake[1]);
    return true;
}

void stopCommandChannel() {
    channel().listener.reset();
}

bool commandChannelRunning() {
    return channel().listener != nullptr && channel().listener->listening();
}

std::string commandChannelSocketPath() {
    return commandChannelRunning() ? channel().listener->socketPath() : std::string();
}

void setCommandChannelEnabled(bool enabled) {
    channel().enabled = enabled;
    // The first top-level window opens the door for commands from other programs.
    platform::setWindowLifeObserver(enabled ? platform::WindowLifeObserver{&onMainWindowCreated, &onMainWindowDestroyed}
                                            : platform::WindowLifeObserver{});
}

void onMainWindowCreated(HWND window) {
    if (channel().enabled && !channel().listener) startCommandChannel(window);
}

void onMainWindowDestroyed(HWND window) {
    if (channel().listener && channel().listener->window() == window) stopCommandChannel();
}

}  // namespace command
