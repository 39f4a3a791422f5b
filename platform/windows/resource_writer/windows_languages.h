// The shipped languages as Windows numbers them: the primary language of each resource block,
// whether its menus and boxes run right to left, and the countries it has numbers for.
#pragma once

#include <string>
#include <vector>

namespace platform::windows {

struct WindowsLanguage {
    const char* code;        // the catalogue's language, "fr"
    unsigned primary;        // its primary language number (LANG_FRENCH)
    bool rightToLeft;
};

// English, the texts of the program itself: US English, the language Windows falls back to.
inline constexpr WindowsLanguage ENGLISH{"en", 0x09, false};
inline constexpr unsigned SUBLANG_NEUTRAL_NUMBER = 0x00;
inline constexpr unsigned SUBLANG_ENGLISH_US_NUMBER = 0x01;

// The language of code, or null when this table does not know it yet.
const WindowsLanguage* windowsLanguage(const std::string& code);

// A country with a sublanguage number of its own for a language (Arabic in Morocco: 0x06).
struct WindowsTerritory {
    const char* territory;   // "MA"
    unsigned sublanguage;
};

// The countries of language code that Windows numbers (none for most languages).
std::vector<WindowsTerritory> windowsTerritories(const std::string& code);

}  // namespace platform::windows
