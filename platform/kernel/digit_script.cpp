// The digits numbers are written with, by language and territory.
#include "platform/kernel/digit_script.h"

namespace platform {

namespace {

constexpr char32_t WESTERN_ZERO = U'0';
constexpr char32_t ARABIC_INDIC_ZERO = 0x0660;            // ٠ of Arabic books of the Mashriq
constexpr char32_t EXTENDED_ARABIC_INDIC_ZERO = 0x06F0;   // ۰ of Urdu books
// Where Arabic is written with Western digits: the Maghreb.
constexpr std::string_view WESTERN_DIGIT_ARABIC_TERRITORIES[] = {"DZ", "EH", "LY", "MA", "TN"};

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {   // the digits of every script used here lie below U+0800
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t zeroDigitOf(std::string_view language, std::string_view territory) {
    if (language == "ur") return EXTENDED_ARABIC_INDIC_ZERO;
    if (language != "ar") return WESTERN_ZERO;
    for (std::string_view western : WESTERN_DIGIT_ARABIC_TERRITORIES) {
        if (territory == western) return WESTERN_ZERO;
    }
    return ARABIC_INDIC_ZERO;
}

std::string withDigitsFrom(std::string_view text, char32_t zero) {
    if (zero == WESTERN_ZERO) return std::string(text);
    std::string written;
    written.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') appendUtf8(written, zero + static_cast<char32_t>(c - '0'));
        else written += c;
    }
    return written;
}

}  // namespace platform
