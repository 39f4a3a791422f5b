// The C library's message catalogue reader opens each catalogue with its internal
// __map_file, which in Debian's Emscripten (3.1.6) hands back a failed mapping for every
// file, so no catalogue would load and the first look-up reads out of bounds. This one, which
// the link takes in its place, reads the file into memory instead: the catalogue in use is
// kept for the life of the program anyway.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* path, size_t* size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info{};
    unsigned char* data = nullptr;
    if (fstat(fd, &info) == 0 && info.st_size > 0) data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(info.st_size)));
    size_t done = 0;
    while (data != nullptr && done < static_cast<size_t>(info.st_size)) {
        const ssize_t got = read(fd, data + done, static_cast<size_t>(info.st_size) - done);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    close(fd);
    if (data != nullptr && done != static_cast<size_t>(info.st_size)) {
        std::free(data);
        data = nullptr;
    }
    if (data != nullptr) *size = done;
    return data;
}
