// The primary language numbers of winnt.h for the languages Zarnelo ships. A new catalogue
// in po/ needs its line here before the Windows build takes it.
#include "platform/windows/resource_writer/windows_languages.h"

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

}  // namespace

const WindowsLanguage* windowsLanguage(const std::string& code) {
    if (code == ENGLISH.code) return &ENGLISH;
    for (const WindowsLanguage& language : shipped) {
        if (code == language.code) return &language;
    }
    return nullptr;
}

}  // namespace platform::windows
