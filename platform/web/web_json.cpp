// JSON strings: quotes, backslashes and control characters escaped, everything else as it is.
#include "platform/web/web_json.h"

#include <cstdio>

namespace platform::web {

std::string jsonString(std::string_view text) {
    std::string out;
    // Room for the text and its two quotes; escapes make the string grow further.
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace platform::web
