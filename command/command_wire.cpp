// The command channel's message format and socket names (see command_wire.h).
#include "command/command_wire.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace command {

namespace {

// Builds and judges the 8-byte message, and names, finds and connects to the sockets that carry
// it. A sender goes from commandFolder to commandSocketsNewestFirst and hands the paths to
// connectCommandSocket, which builds its address with makeSocketAddress. Nothing here keeps state
// between calls; failures come back as return values, and connectCommandSocket also leaves the
// reason in errno.
constexpr unsigned char COMMAND_MAGIC[4] = {'Z', 'C', 'M', 'D'};

// Working byte by byte makes the result independent of the host's byte order: 0x11 0x01 gives
// 0x0111.
uint16_t readLittleEndian16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void writeLittleEndian16(unsigned char* bytes, uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xff);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

// "command-<digits>.sock"
bool isCommandSocketName(const char* name) {
    static constexpr char prefix[] = "command-";
    static constexpr char suffix[] = ".sock";
    const size_t length = std::strlen(name);
    const size_t prefixLength = sizeof prefix - 1;
    const size_t suffixLength = sizeof suffix - 1;
    // Equal length would be "command-.sock" (8 + 5 characters) with no digit, so at least 14 are
    // needed; this also keeps prefix and suffix from overlapping in the tests below.
    if (length <= prefixLength + suffixLength) return false;
    if (std::strncmp(name, prefix, prefixLength) != 0) return false;
    if (std::strcmp(name + length - suffixLength, suffix) != 0) return false;
    for (size_t i = prefixLength; i < length - suffixLength; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

}  // namespace

void encodeCommandMessage(uint16_t id, unsigned char (&message)[COMMAND_MESSAGE_SIZE]) {
    std::memcpy(message, COMMAND_MAGIC, sizeof COMMAND_MAGIC);
    writeLittleEndian16(message + 4, COMMAND_MESSAGE_NUMBER);
    // Id 9004 is 0x232C and goes out as 0x2C 0x23.
    writeLittleEndian16(message + 6, id);
}

// The size is judged before any byte is read, so data may hold fewer than 8 bytes. *id is written
// only on None. A caller must be able to take in at least 9 bytes, or a long message would pass
// for a good one.
CommandMessageFault checkCommandMessage(const unsigned char* data, size_t size, uint16_t* id) {
    if (size == 0) return CommandMessageFault::Empty;
    if (size < COMMAND_MESSAGE_SIZE) return CommandMessageFault::Short;
    if (size > COMMAND_MESSAGE_SIZE) return CommandMessageFault::Long;
    if (std::memcmp(data, COMMAND_MAGIC, sizeof COMMAND_MAGIC) != 0) return CommandMessageFault::BadMagic;
    if (readLittleEndian16(data + 4) != COMMAND_MESSAGE_NUMBER) return CommandMessageFault::NotWmCommand;
    *id = readLittleEndian16(data + 6);
    return CommandMessageFault::None;
}

const char* describeCommandFault(CommandMessageFault fault) {
    switch (fault) {
        case CommandMessageFault::None: return "a command";
        case CommandMessageFault::Empty: return "nothing";
        case CommandMessageFault::Short: return "a message shorter than 8 bytes";
        case CommandMessageFault::Long: return "a message longer than 8 bytes";
        case CommandMessageFault::BadMagic: return "a message without the ZCMD mark";
        case CommandMessageFault::NotWmCommand: return "a message number other than WM_COMMAND";
    }
    return "an unknown message";
}

std::string commandFolder(const std::string& runtimeFolder) {
    if (runtimeFolder.empty() || runtimeFolder[0] != '/') return {};
    std::string folder = runtimeFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // With trailing slashes gone, "/run/user/1000//" and "/run/user/1000" give the same folder.
    return folder + "/zarnelo";
}

std::string commandSocketName(long pid) {
    return "command-" + std::to_string(pid) + ".sock";
}

bool fitsSocketAddress(const std::string& path) {
    // Strictly less, because the terminating zero must fit into sun_path as well.
    return path.size() < sizeof(sockaddr_un::sun_path);
}

bool makeSocketAddress(const std::string& path, sockaddr_un* address) {
    if (!fitsSocketAddress(path)) return false;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

int connectCommandSocket(const std::string& path, bool nonBlocking) {
    sockaddr_un address;
    if (!makeSocketAddress(path, &address)) {
        // No system call has failed yet, so errno is set by hand; the sender reads it after every
        // -1.
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) return -1;
    // On a non-blocking socket a full accept queue fails here with EAGAIN, which the sender
    // reports as NoAnswer instead of trying an older game.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close() may overwrite errno, so connect's error is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::vector<std::string> commandSocketsNewestFirst(const std::string& folder) {
    struct Found {
        std::string path;
        timespec made;
    };
    std::vector<Found> found;
    // A folder that cannot be opened gives an empty list, which the sender reports as NoGame.
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) {
            if (!isCommandSocketName(entry->d_name)) continue;
            std::string path = folder + "/" + entry->d_name;
            struct stat status;
            // lstat does not follow links, so a symbolic link with a socket's name is skipped, as
            // is a socket removed since readdir returned it.
            if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
            found.push_back({std::move(path), status.st_mtim});
        }
        closedir(directory);
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.made.tv_sec != b.made.tv_sec) return a.made.tv_sec > b.made.tv_sec;
        if (a.made.tv_nsec != b.made.tv_nsec) return a.made.tv_nsec > b.made.tv_nsec;
        // Equal times fall back to the path as text, so the order does not depend on readdir:
        // command-9.sock comes before command-10.sock.
        return a.path > b.path;
    });

    std::vector<std::string> paths;
    char target[256];
    const std::string link = folder + "/" + NEWEST_COMMAND_LINK;
    // readlink adds no terminating zero, hence the byte held back for it. Without a link the
    // result is -1 and the order by time stands.
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0) {
        target[length] = '\0';
        if (std::strchr(target, '/') == nullptr && isCommandSocketName(target)) {
            const std::string linked = folder + "/" + target;
            // The link counts only if its target was found above, so one left pointing to a
            // removed socket adds nothing.
            for (const Found& candidate : found) {
                if (candidate.path == linked) paths.push_back(linked);
            }
        }
    }
    for (const Found& candidate : found) {
        // Skips the linked path, already in front: found 30, 20, 10 with the link on 20 gives 20,
        // 30, 10.
        if (paths.empty() || candidate.path != paths.front()) paths.push_back(candidate.path);
    }
    return paths;
}

}  // namespace command
