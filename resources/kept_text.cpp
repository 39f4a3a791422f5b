// Texts made while the resources are built, kept as long as the program (resource_parts.h).
#include <deque>

#include "platform/win_language.h"
#include "resources/resource_parts.h"

// Never destroyed, as the resource sets that point into them.
const char* keptText(std::string text) {
    static auto* kept = new std::deque<std::string>;
    return kept->emplace_back(std::move(text)).c_str();
}

const char* withDigitsKept(const char* text) { return keptText(withLanguageDigits(text)); }
