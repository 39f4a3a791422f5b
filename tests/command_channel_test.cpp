// Tests of the command channel: the wire format, the rate limit, and a real listener on a socket in a temporary runtime folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "command/command_channel.h"
#include "command/command_rate_limiter.h"
#include "command/command_sender.h"
#include "command/command_wire.h"
#include "platform/win32.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using command::CommandMessageFault;
using command::CommandSendResult;

// ---- Wire format ----

struct WireCase {
    const char* name;
    std::vector<unsigned char> bytes;
    CommandMessageFault fault;
    uint16_t id;   // when fault is None
};

class CommandWireTest : public ::testing::TestWithParam<WireCase> {};

TEST_P(CommandWireTest, JudgesTheMessage) {
    const WireCase& c = GetParam();
    uint16_t id = 0xBEEF;
    EXPECT_EQ(command::checkCommandMessage(c.bytes.data(), c.bytes.size(), &id), c.fault);
    if (c.fault == CommandMessageFault::None) {
        EXPECT_EQ(id, c.id);
    } else {
        EXPECT_EQ(id, 0xBEEF) << "a refused message must not yield an id";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CommandWireTest,
    ::testing::Values(
        WireCase{"New", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0x2C, 0x23}, CommandMessageFault::None, 9004},
        WireCase{"IdZero", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0x00, 0x00}, CommandMessageFault::None, 0},
        WireCase{"IdMax", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0xFF, 0xFF}, CommandMessageFault::None, 65535},
        WireCase{"Empty", {}, CommandMessageFault::Empty, 0},
        WireCase{"OneByte", {'Z'}, CommandMessageFault::Short, 0},
        WireCase{"SevenBytes", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0x2C}, CommandMessageFault::Short, 0},
        WireCase{"NineBytes", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0x2C, 0x23, 0x00}, CommandMessageFault::Long, 0},
        WireCase{"BadMagic", {'Z', 'C', 'M', 'X', 0x11, 0x01, 0x2C, 0x23}, CommandMessageFault::BadMagic, 0},
        WireCase{"LowerCaseMagic", {'z', 'c', 'm', 'd', 0x11, 0x01, 0x2C, 0x23}, CommandMessageFault::BadMagic, 0},
        WireCase{"WmClose", {'Z', 'C', 'M', 'D', 0x10, 0x00, 0x00, 0x00}, CommandMessageFault::NotWmCommand, 0},
        WireCase{"BigEndianNumber", {'Z', 'C', 'M', 'D', 0x01, 0x11, 0x2C, 0x23}, CommandMessageFault::NotWmCommand, 0},
        WireCase{"WmSysCommand", {'Z', 'C', 'M', 'D', 0x12, 0x01, 0x60, 0xF0}, CommandMessageFault::NotWmCommand, 0}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

TEST(CommandWire, EncodedMessagesComeBackWithTheirId) {
    for (uint16_t id : {uint16_t{0}, uint16_t{1}, uint16_t{255}, uint16_t{256}, uint16_t{9021}, uint16_t{65535}}) {
        unsigned char message[command::COMMAND_MESSAGE_SIZE];
        command::encodeCommandMessage(id, message);
        uint16_t back = 0;
        EXPECT_EQ(command::checkCommandMessage(message, sizeof message, &back), CommandMessageFault::None) << id;
        EXPECT_EQ(back, id);
    }
}

TEST(CommandWire, FolderOnlyUnderAnAbsoluteRuntimeFolder) {
    EXPECT_EQ(command::commandFolder(""), "");
    EXPECT_EQ(command::commandFolder("run/user/1000"), "") << "a relative XDG_RUNTIME_DIR is ignored";
    EXPECT_EQ(command::commandFolder("/run/user/1000"), "/run/user/1000/zarnelo");
    EXPECT_EQ(command::commandFolder("/run/user/1000//"), "/run/user/1000/zarnelo");
    EXPECT_EQ(command::commandSocketName(4321), "command-4321.sock");
}

// ---- Rate limit ----

TEST(CommandRateLimiter, AtMostTheLimitInAnyOneSecond) {
    struct Step {
        uint64_t at;
        bool allowed;
    };
    const Step steps[] = {
        {0, true},     {10, true},    {20, true},    // three let through
        {30, false},   {999, false},  // the window still holds all three; refusals do not count
        {1000, true},  // the one at 0 is a second old
        {1009, false}, {1010, true},  {1020, true},  {1021, false},
        {5000, true},  {5000, true},  {5000, true},  {5000, false},
    };
    command::CommandRateLimiter limiter(3);
    for (const Step& step : steps) EXPECT_EQ(limiter.allow(step.at), step.allowed) << "at " << step.at;
}

TEST(CommandRateLimiter, ZeroLetsNothingThrough) {
    command::CommandRateLimiter limiter(0);
    EXPECT_FALSE(limiter.allow(0));
    EXPECT_FALSE(limiter.allow(100000));
}

// ---- Sockets ----

// A temporary runtime folder (like $XDG_RUNTIME_DIR), removed afterwards.
class TempRuntimeFolder {
public:
    TempRuntimeFolder() {
        char pattern[] = "/tmp/zarnelo-runtime-XXXXXX";
        folderPath = mkdtemp(pattern);
    }
    ~TempRuntimeFolder() {
        std::error_code ignored;
        fs::remove_all(folderPath, ignored);
    }
    const std::string& path() const { return folderPath; }
    std::string commandFolder() const { return folderPath + "/zarnelo"; }

private:
    std::string folderPath;
};

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address;
    EXPECT_TRUE(command::makeSocketAddress(path, &address));
    return address;
}

// A socket file that nobody listens on, as a crashed game leaves behind.
void makeStaleSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
}

// A listening socket standing in for another running game; closed by the caller.
int makeLiveSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    EXPECT_EQ(listen(fd, 4), 0);
    return fd;
}

void setModificationTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(CommandWire, SocketsAreListedNewestFirstWithTheLinkAhead) {
    TempRuntimeFolder runtime;
    const std::string folder = runtime.commandFolder();
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    makeStaleSocket(folder + "/command-100.sock");
    makeStaleSocket(folder + "/command-200.sock");
    makeStaleSocket(folder + "/command-300.sock");
    makeStaleSocket(folder + "/other-400.sock");             // not a command socket's name
    makeStaleSocket(folder + "/command-5x.sock");
    { std::FILE* f = std::fopen((folder + "/command-600.sock").c_str(), "w"); std::fclose(f); }   // not a socket
    setModificationTime(folder + "/command-100.sock", 1000);
    setModificationTime(folder + "/command-200.sock", 3000);
    setModificationTime(folder + "/command-300.sock", 2000);

    EXPECT_EQ(command::commandSocketsNewestFirst(folder),
              (std::vector<std::string>{folder + "/command-200.sock", folder + "/command-300.sock",
                                        folder + "/command-100.sock"}));

    ASSERT_EQ(symlink("command-100.sock", (folder + "/newest").c_str()), 0);
    EXPECT_EQ(command::commandSocketsNewestFirst(folder),
              (std::vector<std::string>{folder + "/command-100.sock", folder + "/command-200.sock",
                                        folder + "/command-300.sock"}));

    // A link that leads out of the folder is not followed.
    ASSERT_EQ(unlink((folder + "/newest").c_str()), 0);
    ASSERT_EQ(symlink("/tmp/command-100.sock", (folder + "/newest").c_str()), 0);
    EXPECT_EQ(command::commandSocketsNewestFirst(folder).front(), folder + "/command-200.sock");
}

LRESULT quietWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// What a peer got back from the game for one connection.
enum class Answer { Accepted, Refused, ClosedWithoutAnswer, NothingYet };

// One hand-made connection to the game's socket.
class RawPeer {
public:
    explicit RawPeer(const std::string& path) : fd(command::connectCommandSocket(path, false)) {
        EXPECT_GE(fd, 0) << std::strerror(errno);
    }
    ~RawPeer() {
        if (fd >= 0) close(fd);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    void write(const std::vector<unsigned char>& bytes) {
        if (bytes.empty()) return;
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    void endSending() { ASSERT_EQ(shutdown(fd, SHUT_WR), 0); }
    // Waits up to timeoutMilliseconds for the game's answer or its closing of the connection.
    Answer answer(int timeoutMilliseconds = 5000) {
        pollfd watched{fd, POLLIN, 0};
        if (poll(&watched, 1, timeoutMilliseconds) != 1) return Answer::NothingYet;
        char byte = 0;
        const ssize_t got = read(fd, &byte, 1);
        if (got != 1) return Answer::ClosedWithoutAnswer;
        if (byte == command::COMMAND_ACCEPTED) return Answer::Accepted;
        if (byte == command::COMMAND_REFUSED) return Answer::Refused;
        return Answer::ClosedWithoutAnswer;
    }

private:
    int fd;
};

// The process's descriptors used up: the limit brought down to a few above the highest open
// one and the rest taken by /dev/null, until free() (or the end of the scope) gives them back.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        if (getrlimit(RLIMIT_NOFILE, &saved) != 0) return;
        int highest = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(entry.path().filename()));
        }
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(highest) + 16;
        if (setrlimit(RLIMIT_NOFILE, &tight) != 0) return;
        limitedNow = true;
        for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
        fullNow = errno == EMFILE;
    }
    ~DescriptorsUsedUp() { free(); }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;
    bool limited() const { return limitedNow; }   // the tight limit is set
    bool full() const { return fullNow; }         // and no descriptor is left under it
    void free() {
        for (int fd : fillers) close(fd);
        fillers.clear();
        if (limitedNow) setrlimit(RLIMIT_NOFILE, &saved);
        limitedNow = false;
    }

private:
    rlimit saved{};
    std::vector<int> fillers;
    bool limitedNow = false;
    bool fullNow = false;
};

std::vector<unsigned char> commandBytes(uint16_t id) {
    unsigned char message[command::COMMAND_MESSAGE_SIZE];
    command::encodeCommandMessage(id, message);
    return std::vector<unsigned char>(message, message + sizeof message);
}

class CommandChannelTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = quietWindowProcedure;
        windowClass.lpszClassName = "CommandChannelTest";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        window = CreateWindowExA(0, "CommandChannelTest", "Zarnelo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        options.runtimeFolder = runtime.path();
    }
    void TearDown() override {
        command::stopCommandChannel();
        PlatformTest::TearDown();
    }

    void start() { ASSERT_TRUE(command::startCommandChannel(window, options)) << trace.text(); }
    std::string socketPath() const { return command::commandChannelSocketPath(); }

    // The command ids waiting in the queue for the window, in order; other messages are left out.
    std::vector<WPARAM> postedCommands() {
        std::vector<WPARAM> ids;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
            EXPECT_EQ(msg.hwnd, window);
            EXPECT_EQ(msg.lParam, 0);
            ids.push_back(msg.wParam);
        }
        return ids;
    }

    TraceCapture trace;
    TempRuntimeFolder runtime;
    command::CommandChannelOptions options;
    HWND window = nullptr;
};

mode_t modeOf(const std::string& path) {
    struct stat status;
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

TEST_F(CommandChannelTest, ListensOnAPrivateSocketNamedByTheProcess) {
    start();
    const std::string folder = runtime.commandFolder();
    EXPECT_EQ(socketPath(), folder + "/command-" + std::to_string(getpid()) + ".sock");
    EXPECT_EQ(modeOf(folder) & 07777, 0700u);
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    EXPECT_EQ(modeOf(socketPath()) & 0777, 0600u);
    EXPECT_EQ(fs::read_symlink(folder + "/newest"), fs::path("command-" + std::to_string(getpid()) + ".sock"));

    command::stopCommandChannel();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/command-" + std::to_string(getpid()) + ".sock")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/newest")));
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::NoGame);
}

TEST_F(CommandChannelTest, GoodCommandsArePostedInOrder) {
    start();
    for (uint16_t id : {uint16_t{9021}, uint16_t{9041}, uint16_t{9004}, uint16_t{0}, uint16_t{65535}}) {
        EXPECT_EQ(command::sendCommandToNewestGame(id, runtime.path()), CommandSendResult::Accepted) << trace.text();
    }
    EXPECT_EQ(postedCommands(), (std::vector<WPARAM>{9021, 9041, 9004, 0, 65535}));
}

TEST_F(CommandChannelTest, BadMessagesAreDroppedAndTheNextGoodOneStillArrives) {
    struct Bad {
        const char* name;
        std::vector<unsigned char> bytes;
        Answer answer;
    };
    std::vector<unsigned char> longMessage = commandBytes(9004);
    longMessage.resize(4096, 'x');
    const Bad bad[] = {
        {"empty", {}, Answer::ClosedWithoutAnswer},
        {"short", {'Z', 'C', 'M', 'D', 0x11, 0x01}, Answer::Refused},
        {"one byte long", {'Z', 'C', 'M', 'D', 0x11, 0x01, 0x2C, 0x23, 0x00}, Answer::Refused},
        {"long", longMessage, Answer::Refused},
        {"wrong magic", {'X', 'C', 'M', 'D', 0x11, 0x01, 0x2C, 0x23}, Answer::Refused},
        {"WM_CLOSE", {'Z', 'C', 'M', 'D', 0x10, 0x00, 0x00, 0x00}, Answer::Refused},
    };
    start();
    for (const Bad& message : bad) {
        SCOPED_TRACE(message.name);
        {
            RawPeer peer(socketPath());
            peer.write(message.bytes);
            peer.endSending();
            const Answer answer = peer.answer();
            // A long message may be cut off before its end; the peer then sees the connection end.
            if (message.answer == Answer::Refused && message.bytes.size() > command::COMMAND_MESSAGE_SIZE) {
                EXPECT_NE(answer, Answer::Accepted);
                EXPECT_NE(answer, Answer::NothingYet);
            } else {
                EXPECT_EQ(answer, message.answer);
            }
        }
        EXPECT_EQ(postedCommands(), std::vector<WPARAM>{});
        EXPECT_EQ(command::sendCommandToNewestGame(9003, runtime.path()), CommandSendResult::Accepted);
        EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9003});
    }
    EXPECT_NE(trace.text().find("command channel: dropped a message shorter than 8 bytes"), std::string::npos);
    EXPECT_NE(trace.text().find("command channel: dropped a message longer than 8 bytes"), std::string::npos);
    EXPECT_NE(trace.text().find("command channel: dropped a message without the ZCMD mark"), std::string::npos);
    EXPECT_NE(trace.text().find("command channel: dropped a message number other than WM_COMMAND"), std::string::npos);
}

TEST_F(CommandChannelTest, SilentPeersNeitherBlockOthersNorStayForever) {
    options.peerDeadlineMilliseconds = 100;
    start();
    RawPeer silent(socketPath());
    RawPeer halfway(socketPath());
    halfway.write({'Z', 'C', 'M', 'D'});   // half a message, then nothing

    // Both still hang on while another peer is served at once.
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});

    // At the deadline both are dropped without an answer, and nothing was posted for them.
    EXPECT_EQ(silent.answer(), Answer::ClosedWithoutAnswer);
    EXPECT_EQ(halfway.answer(), Answer::ClosedWithoutAnswer);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{});
    EXPECT_NE(trace.text().find("sent no whole message within 100 ms"), std::string::npos) << trace.text();
}

// Connections that trickle a byte now and then hold every slot; a command sent meanwhile
// still gets in, the oldest trickler giving its slot up, and so does the next one.
TEST_F(CommandChannelTest, SlowSendersHoldingEverySlotDoNotShutOutACommand) {
    options.peerDeadlineMilliseconds = 60000;
    options.maxOpenPeers = 4;
    start();
    std::vector<std::unique_ptr<RawPeer>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawPeer>(socketPath()));
        slow.back()->write({'Z'});
    }
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<RawPeer>(socketPath()));
        slow.back()->write({'Z'});
    }
    EXPECT_EQ(command::sendCommandToNewestGame(9003, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), (std::vector<WPARAM>{9004, 9003}));
    EXPECT_EQ(slow.front()->answer(), Answer::ClosedWithoutAnswer);   // the oldest went
    EXPECT_EQ(slow.back()->answer(100), Answer::NothingYet);          // the newest still sends
}

// A flood of bad messages costs a trace line a second for each kind, not one a message.
TEST_F(CommandChannelTest, AFloodOfBadMessagesIsTracedOnceASecond) {
    start();
    for (int i = 0; i < 40; ++i) {
        RawPeer peer(socketPath());
        peer.write({'Z', 'C', 'M', 'D'});
        peer.endSending();
        EXPECT_EQ(peer.answer(), Answer::Refused);
        RawPeer empty(socketPath());
        empty.endSending();
        EXPECT_EQ(empty.answer(), Answer::ClosedWithoutAnswer);
    }
    const auto linesOf = [this](const std::string& text) {
        size_t lines = 0;
        for (size_t at = 0; (at = trace.text().find(text, at)) != std::string::npos; ++at) ++lines;
        return lines;
    };
    EXPECT_GE(linesOf("command channel: dropped a message shorter than 8 bytes"), 1u);
    EXPECT_LE(linesOf("command channel: dropped a message shorter than 8 bytes"), 2u) << trace.text();
    EXPECT_GE(linesOf("command channel: a peer left without a message"), 1u);
    EXPECT_LE(linesOf("command channel: a peer left without a message"), 2u);

    // After a quiet second the next line tells how many were held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    RawPeer peer(socketPath());
    peer.write({'Z', 'C', 'M', 'D'});
    peer.endSending();
    EXPECT_EQ(peer.answer(), Answer::Refused);
    EXPECT_NE(trace.text().find("command channel: dropped a message shorter than 8 bytes (and "), std::string::npos)
        << trace.text();
}

TEST_F(CommandChannelTest, StoppingDoesNotWaitForASilentPeer) {
    options.peerDeadlineMilliseconds = 60000;
    start();
    RawPeer silent(socketPath());
    ASSERT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);   // the silent one is in
    const auto before = std::chrono::steady_clock::now();
    command::stopCommandChannel();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(silent.answer(), Answer::ClosedWithoutAnswer);
}

TEST_F(CommandChannelTest, AnotherUserIsRefused) {
    options.peerUid = static_cast<int64_t>(geteuid()) + 1;   // everyone we can be is "another user"
    start();
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::NoAnswer);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{});
    EXPECT_NE(trace.text().find("command channel: refused a connection from user " + std::to_string(geteuid())),
              std::string::npos);
}

TEST_F(CommandChannelTest, AFloodIsCutAtTheRateLimit) {
    options.maxCommandsPerSecond = 10;
    start();
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 15; ++i) {
        const CommandSendResult result = command::sendCommandToNewestGame(static_cast<uint16_t>(i), runtime.path());
        accepted += result == CommandSendResult::Accepted;
        refused += result == CommandSendResult::Refused;
    }
    // The burst takes far less than a second, so exactly the limit gets through.
    EXPECT_EQ(accepted, 10);
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(postedCommands(), (std::vector<WPARAM>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(trace.text().find("command channel: more commands than the rate limit; dropping the rest"),
              std::string::npos);
}

TEST_F(CommandChannelTest, StaleSocketsAreRemovedAndLiveOnesKept) {
    const std::string folder = runtime.commandFolder();
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);   // too open: tightened at start
    makeStaleSocket(folder + "/command-999991.sock");
    makeStaleSocket(folder + "/command-" + std::to_string(getpid()) + ".sock");   // our own name, from an earlier life
    const int live = makeLiveSocket(folder + "/command-999992.sock");
    ASSERT_EQ(symlink("command-999991.sock", (folder + "/newest").c_str()), 0);

    start();
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/command-999991.sock")));
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder + "/command-999992.sock")));
    EXPECT_EQ(modeOf(folder) & 07777, 0700u);
    EXPECT_EQ(fs::read_symlink(folder + "/newest"), fs::path(fs::path(socketPath()).filename()));
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});
    EXPECT_NE(trace.text().find("removed the stale socket " + folder + "/command-999991.sock"), std::string::npos);
    close(live);
}

// Anything that is not a socket at the channel's own path, in its private folder, stands
// where a stale socket of an earlier life would, and goes as it does.
TEST_F(CommandChannelTest, WhatIsNotASocketAtTheOwnPathIsReplaced) {
    const std::string folder = runtime.commandFolder();
    const std::string own = folder + "/command-" + std::to_string(getpid()) + ".sock";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"a regular file", [](const std::string& path) { std::ofstream(path) << "left over"; }},
        {"an empty folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a dangling link", [](const std::string& path) { ASSERT_EQ(symlink("elsewhere", path.c_str()), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        c.make(own);
        start();
        EXPECT_TRUE(S_ISSOCK(modeOf(own)));
        EXPECT_NE(trace.text().find("removed what stood at " + own), std::string::npos) << trace.text();
        EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
        EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});
        command::stopCommandChannel();
    }
}

// While the window takes no messages (a modal box is open) commands wait in its queue; the
// channel lets only so many wait and answers the rest "busy", which zarnelo-command reports.
TEST_F(CommandChannelTest, TooManyWaitingCommandsAreAnsweredBusy) {
    options.maxWaitingCommands = 5;
    start();
    std::vector<CommandSendResult> results;
    for (uint16_t id = 1; id <= 8; ++id) results.push_back(command::sendCommandToNewestGame(id, runtime.path()));
    const std::vector<CommandSendResult> expected = {
        CommandSendResult::Accepted, CommandSendResult::Accepted, CommandSendResult::Accepted,
        CommandSendResult::Accepted, CommandSendResult::Accepted, CommandSendResult::Busy,
        CommandSendResult::Busy,     CommandSendResult::Busy};
    EXPECT_EQ(results, expected);
    EXPECT_NE(trace.text().find("command channel: too many commands waiting for the window; dropping the rest"),
              std::string::npos);
    // Another message waiting for the window does not count; the commands taken make room.
    PostMessageA(window, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(postedCommands(), (std::vector<WPARAM>{1, 2, 3, 4, 5}));
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});
}

// Out of descriptors, accept() fails at once while the connection still waits: the listener
// must pause instead of trying again at full speed, say so at most once a second, and take
// the connection once a descriptor is free.
TEST_F(CommandChannelTest, RunningOutOfDescriptorsPausesTheListenerUntilOneIsFree) {
    start();
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);   // made while there are descriptors
    ASSERT_GE(peer, 0);
    sockaddr_un address;
    ASSERT_TRUE(command::makeSocketAddress(socketPath(), &address));

    DescriptorsUsedUp usedUp;
    ASSERT_TRUE(usedUp.limited());
    ASSERT_TRUE(usedUp.full());

    ASSERT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);   // waits in the backlog
    const std::vector<unsigned char> message = commandBytes(9004);
    ASSERT_EQ(send(peer, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
    ASSERT_EQ(shutdown(peer, SHUT_WR), 0);
    timespec cpuBefore{}, cpuAfter{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
    const double cpuSeconds = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                              static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;

    usedUp.free();
    EXPECT_LT(cpuSeconds, 0.3) << "the listener spins while accept() fails";
    size_t lines = 0;
    const std::string failed = "command channel: accept failed";
    for (size_t at = 0; (at = trace.text().find(failed, at)) != std::string::npos; ++at) ++lines;
    EXPECT_GE(lines, 1u);
    EXPECT_LE(lines, 2u) << trace.text().substr(0, 2000);

    pollfd watched{peer, POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, 2000), 1) << "no answer once descriptors were free again";
    char answer = 0;
    EXPECT_EQ(read(peer, &answer, 1), 1);
    EXPECT_EQ(answer, command::COMMAND_ACCEPTED);
    close(peer);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});
    EXPECT_NE(trace.text().find("command channel: accepting again"), std::string::npos);
}

// The listener reads the clock once a pass: were the pause over between two readings, it
// would wait for ever without its listening socket. A clock that moves on half the pause at
// every reading finds that out.
TEST_F(CommandChannelTest, TheEndOfAPauseNeverLeavesTheListenerDeaf) {
    options.acceptBackoffMilliseconds = 200;
    auto readings = std::make_shared<std::atomic<int>>(0);
    options.clock = [readings] {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(100) * readings->fetch_add(1);
    };
    start();
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    sockaddr_un address;
    ASSERT_TRUE(command::makeSocketAddress(socketPath(), &address));
    DescriptorsUsedUp usedUp;
    ASSERT_TRUE(usedUp.limited());
    ASSERT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::vector<unsigned char> message = commandBytes(9004);
    ASSERT_EQ(send(peer, message.data(), message.size(), MSG_NOSIGNAL), static_cast<ssize_t>(message.size()));
    ASSERT_EQ(shutdown(peer, SHUT_WR), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // accept() fails, the listener pauses
    usedUp.free();

    pollfd watched{peer, POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, 3000), 1) << "the listener no longer accepts: " << trace.text();
    char answer = 0;
    EXPECT_EQ(read(peer, &answer, 1), 1);
    EXPECT_EQ(answer, command::COMMAND_ACCEPTED);
    close(peer);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9004});
}

// A listener that cannot go on (here poll() refuses more descriptors than the process may
// have) says so and removes its socket and link, so that senders pass the game over, and
// the channel no longer counts as running.
TEST_F(CommandChannelTest, AListenerThatFailsSaysSoAndRemovesItsSocket) {
    // A listener has ended once before the limit: the sanitizer's first check of a listener
    // thread's end reads files, which it could not under the limit.
    start();
    command::stopCommandChannel();
    start();
    const std::string socket = socketPath();
    const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(peer, 0);
    sockaddr_un address;
    ASSERT_TRUE(command::makeSocketAddress(socket, &address));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    ASSERT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);   // wakes the listener
    for (int i = 0; i < 200 && command::commandChannelRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    close(peer);
    EXPECT_FALSE(command::commandChannelRunning());
    EXPECT_NE(trace.text().find("command channel: poll failed: Invalid argument; no longer listening, " + socket +
                                " removed"),
              std::string::npos)
        << trace.text();
    EXPECT_FALSE(fs::exists(fs::symlink_status(socket)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(runtime.commandFolder() + "/newest")));
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::NoGame);
    start();   // a new start listens again
    EXPECT_EQ(command::sendCommandToNewestGame(9004, runtime.path()), CommandSendResult::Accepted);
}

TEST_F(CommandChannelTest, TheSenderPassesOverAGameThatIsGone) {
    start();
    // A newer game crashed and left its socket and the link behind: the command reaches us.
    const std::string folder = runtime.commandFolder();
    makeStaleSocket(folder + "/command-999993.sock");
    ASSERT_EQ(unlink((folder + "/newest").c_str()), 0);
    ASSERT_EQ(symlink("command-999993.sock", (folder + "/newest").c_str()), 0);
    EXPECT_EQ(command::sendCommandToNewestGame(9024, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9024});
}

TEST_F(CommandChannelTest, NoChannelWithoutAPrivateRuntimeFolder) {
    struct Case {
        const char* name;
        std::string runtimeFolder;
        const char* traced;
    };
    const std::string notAFolder = runtime.path() + "/zarnelo";
    const Case cases[] = {
        {"unset", "", "no usable XDG_RUNTIME_DIR"},
        {"relative", "relative/runtime", "no usable XDG_RUNTIME_DIR"},
        {"missing", runtime.path() + "/missing", "cannot make"},
        {"not a folder", runtime.path(), "is not a folder"},
    };
    { std::FILE* f = std::fopen(notAFolder.c_str(), "w"); std::fclose(f); }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        options.runtimeFolder = c.runtimeFolder;
        EXPECT_FALSE(command::startCommandChannel(window, options));
        EXPECT_FALSE(command::commandChannelRunning());
        EXPECT_NE(trace.text().find(c.traced), std::string::npos) << trace.text();
    }
}

TEST_F(CommandChannelTest, TheMainWindowHooksStartAndStopTheChannelWhenEnabled) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);

    command::onMainWindowCreated(window);
    EXPECT_FALSE(command::commandChannelRunning()) << "off unless the program turns it on";

    command::setCommandChannelEnabled(true);
    command::onMainWindowCreated(window);
    EXPECT_TRUE(command::commandChannelRunning());
    EXPECT_EQ(command::sendCommandToNewestGame(9001, runtime.path()), CommandSendResult::Accepted);
    EXPECT_EQ(postedCommands(), std::vector<WPARAM>{9001});

    HWND other = reinterpret_cast<HWND>(uintptr_t{0x1234});
    command::onMainWindowCreated(other);     // a later window changes nothing
    command::onMainWindowDestroyed(other);
    EXPECT_TRUE(command::commandChannelRunning());
    command::onMainWindowDestroyed(window);
    EXPECT_FALSE(command::commandChannelRunning());

    if (saved) {
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
