// The primary language numbers of winnt.h for the languages Zarnelo ships. A new catalogue
// in po/ needs its line here before the Windows build takes it.
#include "platform/windows/resource_writer/windows_languages.h"

#include <iterator>

namespace platform::windows {

namespace {

constexpr WindowsLanguage shipped[] = {
    {"ar", 0x01, true},    // LANG_ARABIC
    {"de", 0x07, false},   // LANG_GERMAN
    {"es", 0x0a, false},   // LANG_SPANISH
    {"fr", 0x0c, false},   // LANG_FRENCH
    {"id", 0x21, false},   // LANG_INDONESIAN
    {"ms", 0x3e, false},   // LANG_MALAY
    {"tr", 0x1f, false},   // LANG_TURKISH
    {"ur", 0x20, true},    // LANG_URDU
};

// SUBLANG_ARABIC_*: Saudi Arabia, Iraq, Egypt, Libya, Algeria, Morocco, Tunisia, Oman, Yemen,
// Syria, Jordan, Lebanon, Kuwait, the Emirates, Bahrain, Qatar.
constexpr WindowsTerritory arabicTerritories[] = {
    {"SA", 0x01}, {"IQ", 0x02}, {"EG", 0x03}, {"LY", 0x04}, {"DZ", 0x05}, {"MA", 0x06}, {"TN", 0x07}, {"OM", 0x08},
    {"YE", 0x09}, {"SY", 0x0a}, {"JO", 0x0b}, {"LB", 0x0c}, {"KW", 0x0d}, {"AE", 0x0e}, {"BH", 0x0f}, {"QA", 0x10},
};

}  // namespace

std::vector<WindowsTerritory> windowsTerritories(const std::string& code) {
    if (code == "ar") return {std::begin(arabicTerritories), std::end(arabicTerritories)};
    return {};
}

const WindowsLanguage* windowsLanguage(const std::string& code) {
    if (code == ENGLISH.code) return &ENGLISH;
    for (const WindowsLanguage& language : shipped) {
        if (code == language.code) return &language;
    }
    return nullptr;
}

}  // namespace platform::windows
