// Which digits a language writes numbers with, and a text's digits turned into them: the rule,
// for every build, whatever tells it the language.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The zero of the digits of language ("ar") where the user named territory ("MA", or "" for
// none): Eastern Arabic (U+0660) in Arabic but in the Maghreb, Urdu's own (U+06F0) in Urdu,
// '0' otherwise.
char32_t zeroDigitOf(std::string_view language, std::string_view territory);
// The text with its digits 0-9 written from zero on.
std::string withDigitsFrom(std::string_view text, char32_t zero);

}  // namespace platform
