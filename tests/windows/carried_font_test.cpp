// The carried Arabic font is added for this process from the program's resources.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "platform/windows/carried_font.h"

namespace {

TEST(CarriedFontTest, WindowsTakesTheCarriedFontAndAFaceOfThatNameDrawsArabic) {
    ASSERT_TRUE(platform::windows::addCarriedFont(GetModuleHandleA(nullptr)));
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH, "Amiri");
    HGDIOBJ previous = SelectObject(dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, "Amiri");
    // Alif, beh, teh: each has a glyph of its own in the face.
    WORD glyphs[3] = {};
    ASSERT_EQ(GetGlyphIndicesW(dc, L"\x0627\x0628\x062a", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 3u);
    for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
}

}  // namespace
