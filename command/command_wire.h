// The command channel's wire format and where its sockets live; shared by the game and zarnelo-command.
//
// Another program of the same user sends the running game one WM_COMMAND over a Unix
// stream socket. One connection carries one message of exactly 8 bytes:
//
//   offset  size  field
//   0       4     magic: the bytes 'Z' 'C' 'M' 'D'
//   4       2     message number, little-endian: 0x0111 (WM_COMMAND), nothing else
//   6       2     command id, little-endian, 0 to 65535
//
// after which the sender shuts down its sending side. The game then answers one byte,
// 'A' (the command was posted to the main window's queue), 'B' (busy: too many commands
// wait in the queue already, as while a modal box is open) or 'R' (refused for any other
// reason), and closes the connection. A message is judged only once the sender's side has ended, so a short
// or a long message is always told apart from a good one.
//
// The sockets live in $XDG_RUNTIME_DIR/zarnelo/ (mode 0700): command-<pid>.sock (mode
// 0600) for each running game, and the symbolic link "newest" to the socket of the game
// that started last.
#pragma once

#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace command {

constexpr size_t COMMAND_MESSAGE_SIZE = 8;
constexpr uint16_t COMMAND_MESSAGE_NUMBER = 0x0111;   // WM_COMMAND
constexpr char COMMAND_ACCEPTED = 'A';
constexpr char COMMAND_BUSY = 'B';
constexpr char COMMAND_REFUSED = 'R';

// Why a received message is not a command; None for a good one.
enum class CommandMessageFault { None, Empty, Short, Long, BadMagic, NotWmCommand };

// The 8 bytes that carry command id.
void encodeCommandMessage(uint16_t id, unsigned char (&message)[COMMAND_MESSAGE_SIZE]);
// Judges size bytes received on one connection; on None stores the command id in *id.
CommandMessageFault checkCommandMessage(const unsigned char* data, size_t size, uint16_t* id);
// A few words for the trace.
const char* describeCommandFault(CommandMessageFault fault);

// $XDG_RUNTIME_DIR/zarnelo for the given runtime folder; empty if runtimeFolder is empty
// or not an absolute path (the XDG rule: such a value is ignored).
std::string commandFolder(const std::string& runtimeFolder);
// The socket file name of the game with process id pid: "command-<pid>.sock".
std::string commandSocketName(long pid);
constexpr const char* NEWEST_COMMAND_LINK = "newest";
// Whether path fits into a Unix socket address.
bool fitsSocketAddress(const std::string& path);
// Fills a Unix socket address with path; false if it does not fit.
bool makeSocketAddress(const std::string& path, sockaddr_un* address);
// A new stream socket (close-on-exec, non-blocking if asked) connected to path, or -1
// with errno set (ECONNREFUSED: a socket file nobody listens on).
int connectCommandSocket(const std::string& path, bool nonBlocking);
// The paths of the command sockets in folder, the newest (latest made) first; the target
// of the "newest" link, if it names one of them, comes before all others.
std::vector<std::string> commandSocketsNewestFirst(const std::string& folder);

}  // namespace command
