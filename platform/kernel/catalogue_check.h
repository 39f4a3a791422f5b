// Inside the platform layer: whether a message catalogue file (GNU .mo) is whole enough for the C library to read.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Checks the file's structure as the C library's lookup will walk it: the magic number and
// the byte order it gives, the revision, the two tables of strings and the hash table, each
// inside the file, every string ending in a NUL within it. False, with the reason in words,
// for a file that is damaged or no catalogue at all; true for a missing file.
bool catalogueIsWhole(const std::string& path, std::string* reason);

// The catalogue files gettext may open for domain under folder, given the LANGUAGE list and
// the locale of LC_MESSAGES (after setlocale): folder/<name>/LC_MESSAGES/<domain>.mo for each
// name and each of its shorter forms (fr_FR.UTF-8@euro ... fr), in the order gettext tries them.
std::vector<std::string> catalogueCandidates(const std::string& folder, const std::string& domain,
                                             const std::string& languageList, const std::string& locale);

}  // namespace platform
