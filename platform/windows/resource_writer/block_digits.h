// The digits of the resource block being written: withLanguageDigits() answers for it.
#pragma once

#include <string>

namespace platform::windows {

// The block's language ("ar", "" for English) and the country it is for ("MA", or "").
void writeBlockDigitsFor(const std::string& language, const std::string& territory);

}  // namespace platform::windows
