// Inside the platform layer: reading a user's file whole, replacing it whole in one atomic step, and making its folder.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

enum class FileRead { Read, Missing, Failed };

// Reads the regular file at path (symbolic links followed), whole. Missing when nothing is
// there (a link to nothing included); Failed, with the reason in words, for a file that is
// there but cannot be read whole (a folder, a FIFO, no permission, more than maxSize bytes).
FileRead readWholeFile(const std::string& path, size_t maxSize, std::string* text, std::string* reason);

// Replaces the file at path with text. A symbolic link is written through: the file it
// finally names is replaced and the link stays. The text goes to a temporary file in that
// file's folder, is synced and renamed over it, and the folder is synced, so the file is
// always the old one whole or the new one whole; mode 0600. False, with the reason in words,
// when that cannot be done; then the old file is untouched and no temporary file stays.
bool replaceWholeFile(const std::string& path, const std::string& text, std::string* reason);

// Makes the folder and any missing parents, private to the user (mode 0700); false with errno
// set (ENOTDIR where something else stands in a folder's place).
bool makePrivateFolders(const std::string& path);

}  // namespace platform
