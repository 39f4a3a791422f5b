// DrawTextA and GetTextExtentPoint32A for UTF-8 texts, whatever the font's character set: the
// game's door on Windows calls these in their place.
#pragma once

#include <string>

#include <windows.h>

namespace platform::windows {

// As DrawTextA, with text (length bytes, or -1 up to its zero) read as UTF-8.
int drawUtf8Text(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
// As GetTextExtentPoint32A, with text (length bytes) read as UTF-8.
BOOL measureUtf8Text(HDC dc, LPCSTR text, int length, LPSIZE size);
// The UTF-8 text (length bytes, or -1 up to its zero) as UTF-16, for the W calls.
std::wstring wideOfUtf8(LPCSTR text, int length);
// A UTF-16 text of the W calls as UTF-8.
std::string utf8OfWide(const std::wstring& wide);

}  // namespace platform::windows
