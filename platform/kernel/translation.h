// Starting the message catalogue, for the program's entry and the tests: the platform's side
// of platform/win_language.h.
#pragma once

#include <string>

namespace platform {

// Takes the language from the locale the usual way (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// and the catalogues from folder/<language>/LC_MESSAGES/zarnelo.mo. May be called again
// after the environment changed (the tests do).
void startTranslations(const std::string& folder);
// The language of the catalogue in use, as its header names it ("fr", "ar"); empty when the
// texts are the English ones.
std::string translationLanguage();

}  // namespace platform
