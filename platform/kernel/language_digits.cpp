// The digits numbers are written with in the language of the program's texts.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/kernel/translation.h"
#include "platform/win_language.h"

namespace {

constexpr char32_t WESTERN_ZERO = U'0';
constexpr char32_t ARABIC_INDIC_ZERO = 0x0660;            // ٠ of Arabic books of the Mashriq
constexpr char32_t EXTENDED_ARABIC_INDIC_ZERO = 0x06F0;   // ۰ of Urdu books
// Where Arabic is written with Western digits: the Maghreb.
constexpr std::string_view WESTERN_DIGIT_ARABIC_TERRITORIES[] = {"DZ", "EH", "LY", "MA", "TN"};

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

char32_t zeroOfLanguageDigits() {
    const std::string language(languageOf(platform::translationLanguage()));
    if (language == "ur") return EXTENDED_ARABIC_INDIC_ZERO;
    if (language != "ar") return WESTERN_ZERO;
    const std::string_view territory = territoryNamedFor(language);
    for (std::string_view western : WESTERN_DIGIT_ARABIC_TERRITORIES) {
        if (territory == western) return WESTERN_ZERO;
    }
    return ARABIC_INDIC_ZERO;
}

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {   // the digits of every script used here lie below U+0800
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string withLanguageDigits(std::string_view text) {
    const char32_t zero = zeroOfLanguageDigits();
    if (zero == WESTERN_ZERO) return std::string(text);
    std::string written;
    written.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') appendUtf8(written, zero + static_cast<char32_t>(c - '0'));
        else written += c;
    }
    return written;
}
