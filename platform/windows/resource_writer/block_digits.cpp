// withLanguageDigits() of the resource writer: the digits of the block it writes.
#include "platform/windows/resource_writer/block_digits.h"

#include "platform/kernel/digit_script.h"
#include "platform/win_language.h"

namespace platform::windows {
namespace {

std::string blockLanguage;
std::string blockTerritory;

}  // namespace

void writeBlockDigitsFor(const std::string& language, const std::string& territory) {
    blockLanguage = language;
    blockTerritory = territory;
}

}  // namespace platform::windows

std::string withLanguageDigits(std::string_view text) {
    return platform::withDigitsFrom(text,
                                    platform::zeroDigitOf(platform::windows::blockLanguage, platform::windows::blockTerritory));
}
