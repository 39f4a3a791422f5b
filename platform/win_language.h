// The program's texts in the user's language: looked up in the message catalogue that the
// locale names (GNU gettext); with no catalogue for it, or in the C locale, the English text
// itself. Texts are UTF-8, as every narrow text of the platform is.
#pragma once

#include <string>
#include <string_view>

// The text in the user's language. The result lives as long as the program.
const char* translate(const char* english);
// A text with a count in it ("Wait %d seconds"), in the form the language uses for that
// count; still a format, to be filled in with the count by the caller.
const char* translatePlural(const char* singular, const char* plural, unsigned long count);
// A text with numbers filled in, its digits 0-9 written as the language of the texts writes
// numbers: Eastern Arabic digits (٠١٢…) in Arabic, but Western ones where the user named a
// country of the Maghreb (ar_MA, ar_DZ …); Urdu's own (۰۱۲…) in Urdu; as they are in any
// other language. Not for addresses, which keep their characters.
std::string withLanguageDigits(std::string_view text);
