// The UTF-8 text turned into UTF-16 and handed to the W call.
#include "platform/windows/utf8_text.h"

#include <string>

namespace platform::windows {

// Converts between UTF-8 and UTF-16 with two calls each way, the first to learn the length and the
// second to fill a string of that size. The drawing and measuring functions both go through
// wideOfUtf8, and hand the W call the count of UTF-16 units rather than the caller's count of
// bytes. Null or empty text becomes an empty string.
std::wstring wideOfUtf8(LPCSTR text, int length) {
    if (text == nullptr || length == 0) return {};
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), units);
    // A length of -1 counts the terminating zero too.
    if (length < 0 && !wide.empty() && wide.back() == L'\0') wide.pop_back();
    return wide;
}

std::string utf8OfWide(const std::wstring& wide) {
    if (wide.empty()) return {};
    // With the size given, no terminating zero is converted, so nothing has to be taken off the
    // result afterwards.
    const int size = static_cast<int>(wide.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}

int drawUtf8Text(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    const std::wstring wide = wideOfUtf8(text, length);
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

BOOL measureUtf8Text(HDC dc, LPCSTR text, int length, LPSIZE size) {
    const std::wstring wide = wideOfUtf8(text, length);
    return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}

}  // namespace platform::windows
