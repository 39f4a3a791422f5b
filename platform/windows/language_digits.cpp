// The digits of the program's language on Windows: the language of the catalogue in use, the
// territory of the user's regional format (Settings > Time & language > Region).
#include <string>
#include <string_view>

#include "platform/kernel/digit_script.h"
#include "platform/windows/program_language.h"

namespace {

std::string userTerritory() {
    wchar_t code[16] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, code, 16) <= 0) return {};
    std::string territory;
    for (const wchar_t* c = code; *c != L'\0'; ++c) territory += static_cast<char>(*c);
    return territory;
}

}  // namespace

std::string withLanguageDigits(std::string_view text) {
    const std::string language = platform::windows::programLanguage();
    return platform::withDigitsFrom(text, platform::zeroDigitOf(language, userTerritory()));
}
