// Reads a settings file whole and replaces it whole through a synced temporary file and a rename (see whole_file.h).
#include "platform/registry/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Reading reports Read only once the whole file has been taken in, and replacing puts the new text
// under the target name in a single step. Callers run makePrivateFolders first, because
// replaceWholeFile puts its temporary file beside the target and makes no folders itself. Symbolic
// links are resolved before that, so a linked settings file keeps its link and the file behind it
// is replaced. No state is kept between calls; failures come back as a reason text, or in errno
// from makePrivateFolders.
constexpr int MAX_LINKS_FOLLOWED = 40;   // as the kernel's own limit for a path

std::string reasonOf(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that path finally names, its symbolic links followed; false (with the reason) for a loop.
bool followLinks(const std::string& path, std::string* target, std::string* reason) {
    std::string current = path;
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        struct stat info{};
        // A path that does not exist also ends the walk successfully, so a first save, even
        // through a dangling link, creates the file where the link points.
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        // Some file systems report size 0 for a link, hence the 4096. The extra byte exposes
        // truncation: a result that fills the buffer means the link grew after lstat.
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1);
        const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size());
        if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
            *reason = length < 0 ? reasonOf(errno) : "the symbolic link changed while it was read";
            return false;
        }
        const std::string next(buffer.data(), static_cast<size_t>(length));
        // A relative link counts from its own folder: /a/x.reg pointing to ../b/y.reg becomes
        // /a/../b/y.reg.
        current = next[0] == '/' ? next : folderOf(current) + "/" + next;
    }
    *reason = reasonOf(ELOOP);
    return false;
}

// Writes all of text; false with errno set.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        // A write of nothing sets no errno and could repeat forever, so it is turned into an
        // error.
        if (wrote == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool isDirectory(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FileRead readWholeFile(const std::string& path, size_t maxSize, std::string* text, std::string* reason) {
    text->clear();
    // Non-blocking, so that a FIFO in the file's place cannot hold the program up.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT means a new key; any other failure must stay Failed, or the caller would
        // later overwrite settings it could not read.
        if (errno == ENOENT) return FileRead::Missing;
        *reason = reasonOf(errno);
        return FileRead::Failed;
    }
    struct stat info{};
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        *reason = reasonOf(errno);
    } else if (S_ISDIR(info.st_mode)) {
        ok = false;
        *reason = reasonOf(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        *reason = "not a regular file";
    }
    char buffer[8192];
    // Going one read past the limit tells a file of exactly maxSize bytes, which is accepted, from
    // a longer one.
    while (ok && text->size() <= maxSize) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            *reason = reasonOf(errno);
        }
        if (got <= 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    // Part of a file is no file: what is read cut off would later replace the whole.
    if (ok && text->size() > maxSize) {
        ok = false;
        *reason = "larger than " + std::to_string(maxSize) + " bytes";
        text->clear();
    }
    return ok ? FileRead::Read : FileRead::Failed;
}

bool replaceWholeFile(const std::string& path, const std::string& text, std::string* reason) {
    std::string target;
    if (!followLinks(path, &target, reason)) return false;
    const std::string folder = folderOf(target);
    // The temporary shares the target's folder because rename cannot cross file systems.
    std::string temporary = folder + "/." + target.substr(target.find_last_of('/') + 1) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *reason = reasonOf(errno);
        return false;
    }
    int error = 0;
    // The data is synced before the rename, so a crash cannot leave the target name on unwritten
    // contents. The first failing step stops the chain and its errno is kept.
    if (fchmod(fd, 0600) != 0 || !writeAll(fd, text) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        *reason = reasonOf(error);
        return false;
    }
    // Make the rename itself durable.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a failure here does not fail the save.
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

// Creates missing parents first, by recursion, each with mode 0700.
bool makePrivateFolders(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    if (isDirectory(path)) return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makePrivateFolders(path.substr(0, slash))) return false;
    if (mkdir(path.c_str(), 0700) == 0) return true;
    const int error = errno;
    // Another process may have made the folder since the check above; that counts as success.
    if (error == EEXIST && isDirectory(path)) return true;
    errno = error == EEXIST ? ENOTDIR : error;
    return false;
}

}  // namespace platform
