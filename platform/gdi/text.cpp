// The text calls: fonts selected into a DC reach the text engine with the DC's colours,
// background and pixels; the font list comes from the engine too.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/gdi/draw_target.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster.h"
#include "platform/win_gdi.h"

namespace {

using platform::gdi::DeviceContext;

constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;

// How many continuation bytes follow a lead byte, and the bits the lead byte carries; -1
// following for a byte that cannot begin a character.
struct LeadByte {
    int following;
    char32_t bits;
};

LeadByte leadByte(unsigned char byte) {
    if (byte < 0x80) return {0, byte};
    if (byte >= 0xC2 && byte <= 0xDF) return {1, static_cast<char32_t>(byte & 0x1F)};
    if (byte >= 0xE0 && byte <= 0xEF) return {2, static_cast<char32_t>(byte & 0x0F)};
    if (byte >= 0xF0 && byte <= 0xF4) return {3, static_cast<char32_t>(byte & 0x07)};
    return {-1, 0};
}

// Narrow text is UTF-8, the program's one narrow code page (the menus and boxes read it so
// too); a byte that does not belong to a well-formed character stands for U+FFFD.
std::u16string fromNarrow(LPCSTR text, int length) {
    const size_t count = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::u16string wide;
    wide.reserve(count);
    static constexpr char32_t SMALLEST[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < count) {
        const LeadByte lead = leadByte(bytes[i]);
        char32_t code = lead.bits;
        size_t next = i + 1;
        bool wellFormed = lead.following >= 0 && i + static_cast<size_t>(lead.following) < count;
        for (int k = 0; wellFormed && k < lead.following; ++k, ++next) {
            wellFormed = (bytes[next] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[next] & 0x3F);
        }
        if (wellFormed && lead.following > 0) {
            // Overlong forms, surrogates and code points past U+10FFFF are not characters.
            wellFormed = code >= SMALLEST[lead.following] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        }
        if (!wellFormed) {
            wide.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(code));
        }
        i = next;
    }
    return wide;
}

std::u16string fromWide(LPCWSTR text, int length) {
    return length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
}

int drawText(HDC dc, std::u16string text, const RECT* rect, UINT format) {
    platform::TextEngine* engine = platform::textEngine();
    if (engine == nullptr || platform::gdi::findDC(dc) == nullptr || rect == nullptr) return 0;
    platform::gdi::DrawTarget target(dc);
    DeviceContext* context = target.context();
    if (context == nullptr) return 0;
    // The result is the height of the text, as on Windows.
    SIZE size{0, 0};
    const int height = engine->measureText(context->font->request, text, &size) && size.cy > 0 ? size.cy : 1;
    // Text never leaves its rectangle (no DT_NOCLIP) nor the DC's pixels.
    platform::gdi::TextCall call;
    call.text = std::move(text);
    call.rect = *rect;
    call.font = context->font->request;
    call.format = format;
    call.colour = context->textColour;
    call.opaque = context->backgroundMode == OPAQUE;
    call.background = context->backgroundColour;
    target.draw(std::move(call));
    return height;
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    if (text == nullptr) return 0;
    return drawText(dc, fromNarrow(text, length), rect, format);
}

int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    if (text == nullptr) return 0;
    return drawText(dc, fromWide(text, length), rect, format);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size) {
    platform::TextEngine* engine = platform::textEngine();
    DeviceContext* context = platform::gdi::findDC(dc);
    if (engine == nullptr || context == nullptr || text == nullptr || size == nullptr) return FALSE;
    return engine->measureText(context->font->request, fromNarrow(text, length), size) ? TRUE : FALSE;
}

int EnumFontFamiliesExA(HDC dc, LOGFONTA* logFont, FONTENUMPROCA callback, LPARAM value, DWORD flags) {
    (void)dc;      // every DC sees the same fonts
    (void)flags;   // reserved
    platform::TextEngine* engine = platform::textEngine();
    if (engine == nullptr || logFont == nullptr || callback == nullptr) return 0;
    // A face name in the request narrows the list to that family.
    const std::string wanted(logFont->lfFaceName, strnlen(logFont->lfFaceName, LF_FACESIZE));
    int result = 0;
    for (const std::string& family : engine->fontFamilies(logFont->lfCharSet)) {
        if (!wanted.empty() && family != wanted) continue;
        ENUMLOGFONTEXA font{};
        font.elfLogFont.lfCharSet = logFont->lfCharSet;
        font.elfLogFont.lfWeight = FW_NORMAL;
        const size_t count = std::min(family.size(), static_cast<size_t>(LF_FACESIZE - 1));
        std::memcpy(font.elfLogFont.lfFaceName, family.data(), count);
        std::memcpy(font.elfFullName, family.data(), std::min(family.size(), static_cast<size_t>(LF_FULLFACESIZE - 1)));
        TEXTMETRICA metrics{};
        metrics.tmCharSet = logFont->lfCharSet;
        // The callback receives the ENUMLOGFONTEXA through its first member, as on Windows.
        result = callback(&font.elfLogFont, &metrics, TRUETYPE_FONTTYPE, value);
        if (result == 0) break;
    }
    return result;
}
