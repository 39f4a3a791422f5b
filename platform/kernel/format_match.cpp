// Compares the conversions of two printf formats, argument by argument (format_match.h).
#include "platform/kernel/format_match.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>

namespace platform {

namespace {

// What an argument must be: its kind (an integer, a floating number, a string, a pointer,
// a character) and its length modifier.
struct Argument {
    char kind;
    std::string length;
    bool operator==(const Argument&) const = default;
};

// The arguments a format reads, by place (1 for the first); false for no valid format.
bool argumentsOf(const char* format, std::map<int, Argument>* arguments) {
    int next = 1;
    bool positional = false, sequential = false;
    auto take = [&](int place, Argument argument) {
        if (place == 0) {
            sequential = true;
            place = next++;
        } else {
            positional = true;
        }
        auto [it, added] = arguments->emplace(place, argument);
        return added || it->second == argument;
    };
    // digits followed by '$': a place; else 0 and p is left where it was.
    auto placeAt = [](const char*& p) {
        const char* q = p;
        int place = 0;
        while (std::isdigit(static_cast<unsigned char>(*q))) place = place * 10 + (*q++ - '0');
        if (*q != '$' || q == p || place == 0) return 0;
        p = q + 1;
        return place;
    };
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        const int place = placeAt(p);
        while (*p != '\0' && std::strchr("-+ #0'I", *p)) ++p;
        for (int part = 0; part < 2; ++part) {   // the width, then the precision
            if (part == 1) {
                if (*p != '.') break;
                ++p;
            }
            if (*p == '*') {
                ++p;
                if (!take(placeAt(p), Argument{'i', ""})) return false;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
            }
        }
        std::string length;
        while (*p != '\0' && std::strchr("hlLqjzZt", *p)) length += *p++;
        char kind;
        if (*p != '\0' && std::strchr("diouxX", *p)) kind = 'i';
        else if (*p != '\0' && std::strchr("fFeEgGaA", *p)) kind = 'f';
        else if (*p == 's' || *p == 'p' || *p == 'c') kind = *p;
        else return false;   // %n, or no conversion at all
        if (!take(place, Argument{kind, length})) return false;
    }
    return !(positional && sequential);
}

// given takes the first of wanted's arguments, as many as it takes, each of its kind: the
// arguments after them are passed and never read, which printf allows (a plural's form for
// one or two may leave the number out). A place left out before one taken is not allowed.
bool leadingPart(const std::map<int, Argument>& given, const std::map<int, Argument>& wanted) {
    int place = 1;
    for (const auto& [at, argument] : given) {
        const auto it = wanted.find(at);
        if (at != place++ || it == wanted.end() || !(it->second == argument)) return false;
    }
    return true;
}

}  // namespace

bool formatMatches(const char* english, const char* translated) {
    if (english == translated || (std::strchr(english, '%') == nullptr && std::strchr(translated, '%') == nullptr)) {
        return true;
    }
    std::map<int, Argument> wanted, given;
    const bool englishIsFormat = argumentsOf(english, &wanted);
    const bool translatedIsFormat = argumentsOf(translated, &given);
    if (englishIsFormat) return translatedIsFormat && leadingPart(given, wanted);
    // No format in English, so it is filled in with nothing: nor may its translation ask for anything.
    return (!translatedIsFormat || given.empty()) && std::strstr(translated, "%n") == nullptr;
}

}  // namespace platform
