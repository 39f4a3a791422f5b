// The game's narrow texts are UTF-8: through the Windows door, DrawTextA and
// GetTextExtentPoint32A draw and measure them as the W calls draw and measure the same
// letters, also in a font of the ANSI character set (the banners'), whose code page is 1252.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

// Draws the same words through the narrow and the wide call on two equal white bitmaps, then
// compares pixels and measured sizes. A canvas owns its device context, bitmap and font; its
// destructor selects the previous objects back before deleting its own, because GDI objects must
// not be deleted while selected. The picture is copied out of the bitmap's memory, so it can be
// compared as a plain vector.
struct Canvas {
    Canvas() {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = WIDTH;
        // A negative height puts the top row first in memory. At 32 bits a pixel the rows have no
        // padding, so the picture is one run of 600 * 60 = 36000 values.
        info.bmiHeader.biHeight = -HEIGHT;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
        previousBitmap = SelectObject(dc, bitmap);
        font = CreateFontA(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_ROMAN, "Times New Roman");
        previousFont = SelectObject(dc, font);
        RECT all{0, 0, WIDTH, HEIGHT};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc, previousFont);
        SelectObject(dc, previousBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<uint32_t> picture() const { return std::vector<uint32_t>(pixels, pixels + WIDTH * HEIGHT); }

    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 60;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HGDIOBJ previousFont = nullptr;
    uint32_t* pixels = nullptr;
};

struct TextCase {
    const char* name;
    const char* utf8;
    const wchar_t* utf16;
};

class Utf8TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8TextTest, DrawsAndMeasuresAsTheSameLettersInUtf16) {
    const TextCase& c = GetParam();
    Canvas narrow;
    Canvas wide;
    RECT narrowRect{0, 0, Canvas::WIDTH, Canvas::HEIGHT};
    RECT wideRect = narrowRect;
    DrawTextA(narrow.dc, c.utf8, -1, &narrowRect, DT_CENTER | DT_INTERNAL);
    DrawTextW(wide.dc, c.utf16, -1, &wideRect, DT_CENTER | DT_INTERNAL);
    EXPECT_EQ(narrow.picture(), wide.picture());

    SIZE narrowSize{};
    SIZE wideSize{};
    // Lengths are given in each encoding's own units: the German text is 12 bytes here but 11
    // units in the wide call, and the sizes must still agree.
    ASSERT_TRUE(GetTextExtentPoint32A(narrow.dc, c.utf8, static_cast<int>(std::string(c.utf8).size()), &narrowSize));
    ASSERT_TRUE(GetTextExtentPoint32W(wide.dc, c.utf16, static_cast<int>(std::wstring(c.utf16).size()), &wideSize));
    EXPECT_EQ(narrowSize.cx, wideSize.cx);
    EXPECT_EQ(narrowSize.cy, wideSize.cy);
}

// The Turkish dotless i is not in code page 1252, so that case fails if the bytes or letters pass
// through the font's code page. The last argument names each case after its language.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8TextTest,
    ::testing::Values(TextCase{"French", "Retenez la place des cartes\xc2\xa0!", L"Retenez la place des cartes\x00a0!"},
                      TextCase{"Turkish", "Her kart\xc4\xb1n yerini ak\xc4\xb1lda tut", L"Her kart\x0131n yerini ak\x0131lda tut"},
                      TextCase{"German", "F\xc3\xbcnf Karten", L"F\x00fcnf Karten"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
