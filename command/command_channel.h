// The command channel: while the main window exists, other programs of the same user can send it WM_COMMAND ids.
//
// A listener thread accepts connections on the game's socket (command_wire.h gives the
// format and the place), checks each peer's user id, reads one 8-byte message with a
// deadline, and posts the command with PostMessageA(window, WM_COMMAND, id, 0), so the
// main loop handles the commands in order on the window thread. Everything else (another
// user, a short, long or foreign message, a silent peer, more than the rate limit) is
// dropped with a trace line (at most one a second of each kind); nothing on this side ever
// waits for a peer. A peer has its deadline once, from its connection; when every slot is
// taken by peers still sending, the oldest gives its slot to the new one. While the window
// does not take its messages (a modal box is open) at most maxWaitingCommands wait; more
// are answered "busy". When the process has no descriptor left for a new connection, the
// listener pauses, says so at most once a second, and goes on when descriptors are free.
// Should the listener fail for good it says so and removes its socket: the channel then no
// longer runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/win_types.h"

namespace command {

struct CommandChannelOptions {
    std::string runtimeFolder;              // the sockets go to <runtimeFolder>/zarnelo; empty: no channel
    int peerDeadlineMilliseconds = 1000;    // a peer's whole message must arrive within this
    int maxCommandsPerSecond = 100;         // commands beyond this in any one second are refused
    int maxOpenPeers = 16;                  // connections still sending at once; a new one beyond takes the oldest's place
    int maxWaitingCommands = 100;           // commands waiting in the window's queue beyond this are refused
    int acceptBackoffMilliseconds = 100;    // the pause after accept() found no descriptor free
    int64_t peerUid = -1;                   // the one user id let in; -1: this process's effective user
    std::function<std::chrono::steady_clock::time_point()> clock;   // empty: the steady clock (tests choose another)
};

// The options of the real program: the runtime folder from $XDG_RUNTIME_DIR.
CommandChannelOptions commandChannelOptionsFromEnvironment();

// Starts listening for window; false (with a trace line) if the channel cannot listen:
// no runtime folder, a folder that is not ours, or a socket that cannot be made. A
// second start while one channel runs fails.
bool startCommandChannel(HWND window);
bool startCommandChannel(HWND window, const CommandChannelOptions& options);
// Stops the listener, removes the socket (and the "newest" link if it names it). Harmless
// when no channel runs.
void stopCommandChannel();
bool commandChannelRunning();
// The socket the channel listens on, or empty.
std::string commandChannelSocketPath();

// The program turns the channel on once at start; off by default, so that windows made
// by tests open no sockets.
void setCommandChannelEnabled(bool enabled);
// Called by the window code when a top-level window has been created / is about to be
// destroyed: the first one starts the channel (if enabled), its destruction stops it.
void onMainWindowCreated(HWND window);
void onMainWindowDestroyed(HWND window);

}  // namespace command
