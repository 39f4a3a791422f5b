// The page's storage (the site's localStorage) as named texts, each read and replaced whole.
#pragma once

#include <cstddef>
#include <string>

namespace platform::web {

enum class StoredRead { Read, Missing, Failed };

// The text kept under name; Failed when it is larger than largest bytes or the storage cannot be read.
StoredRead readPageStorage(const std::string& name, size_t largest, std::string* text);
// Replaces the text under name whole; false when the storage did not take it (full, or
// turned off), and the old text is then as it was.
bool writePageStorage(const std::string& name, const std::string& text);

}  // namespace platform::web
