// The digits numbers are written with in the language of the program's texts, as the locale
// names it (platform/kernel/digit_script has the rule).
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kernel/digit_script.h"
#include "platform/kernel/translation.h"
#include "platform/win_language.h"

namespace {

std::string_view languageOf(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

std::string_view territoryOf(std::string_view locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view rest = locale.substr(underscore + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}

// The territory the user named for the language: in LANGUAGE ("ar_MA:fr"), else in the
// locale (LC_ALL, LC_NUMERIC, LANG, as numbers take it); empty when none names it.
std::string_view territoryNamedFor(std::string_view language) {
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (languageOf(entry) == language && !territoryOf(entry).empty()) return territoryOf(entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (locale == nullptr || *locale == '\0') continue;
        return languageOf(locale) == language ? territoryOf(locale) : std::string_view();
    }
    return {};
}

}  // namespace

std::string withLanguageDigits(std::string_view text) {
    const std::string catalogueLanguage = platform::translationLanguage();
    const std::string_view language = languageOf(catalogueLanguage);
    return platform::withDigitsFrom(text, platform::zeroDigitOf(language, territoryNamedFor(language)));
}
