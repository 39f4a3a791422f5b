// Texts reach the resource script whole: every character outside printable ASCII escaped as the
// resource compiler reads it, and the icon file holds each PNG whole under its own size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/resource_writer/icon_file.h"
#include "platform/windows/resource_writer/resource_script.h"

namespace {

using platform::windows::iconFileOf;
using platform::windows::wideLiteral;

// Checks two writers for the Windows resources: wideLiteral, which turns UTF-8 text into a wide
// string literal of the resource script, and iconFileOf, which packs PNG images into one icon
// file. The literals are compared with a table of expected results; the icon is taken apart again,
// field by field, with little. pngOf makes just enough of a PNG for this: signature and size, then
// filler bytes.
struct LiteralCase {
    const char* name;
    const char* text;
    const char* literal;
};

class WideLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(WideLiteralTest, EscapesWhatTheResourceCompilerWouldReadOtherwise) {
    EXPECT_EQ(wideLiteral(GetParam().text), GetParam().literal);
}

// A quote is doubled, and so is a backslash. Characters past U+FFFF become two UTF-16 units:
// U+1F600 less 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten de00. In BrokenUtf8
// the byte c3 lacks its second byte, so it alone becomes fffd and the bracket after it survives.
INSTANTIATE_TEST_SUITE_P(
    Texts, WideLiteralTest,
    ::testing::Values(LiteralCase{"Plain", "&New", "L\"&New\""},
                      LiteralCase{"QuoteAndBackslash", "say \"a\\b\"", "L\"say \"\"a\\\\b\"\"\""},
                      LiteralCase{"TabAndLineFeed", "En&d Game\tEsc\nx", "L\"En&d Game\\x0009Esc\\x000ax\""},
                      LiteralCase{"Latin", "\xc3\x80 propos", "L\"\\x00c0 propos\""},
                      LiteralCase{"Arabic", "\xd8\xa3\xd9\x84\xd9\x81", "L\"\\x0623\\x0644\\x0641\""},
                      LiteralCase{"BeyondTheBasicPlane", "\xf0\x9f\x98\x80", "L\"\\xd83d\\xde00\""},
                      LiteralCase{"BrokenUtf8", "a\xc3(b", "L\"a\\xfffd(b\""},
                      LiteralCase{"Empty", "", "L\"\""}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.name); });

// The first bytes of a PNG of width x height: the signature and the IHDR chunk.
std::vector<unsigned char> pngOf(unsigned width, unsigned height, size_t extra) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (unsigned value : {width, height}) {
        // PNG numbers go high byte first: 256 is 00 00 01 00.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(value >> shift));
    }
    png.resize(png.size() + extra, 0x5A);
    return png;
}

unsigned little(const std::vector<unsigned char>& bytes, size_t at, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

TEST(IconFileTest, EachImageIsStoredWholeUnderItsSizeAt256AsZero) {
    const std::vector<std::vector<unsigned char>> pngs = {pngOf(16, 16, 10), pngOf(256, 256, 30), pngOf(48, 48, 0)};
    const std::vector<unsigned char> icon = iconFileOf(pngs);
    ASSERT_EQ(little(icon, 2, 2), 1u);   // an icon
    ASSERT_EQ(little(icon, 4, 2), 3u);
    // An entry has one byte for each side, too small for 256, which the format writes as 0.
    const unsigned sizes[] = {16, 0, 48};
    for (size_t i = 0; i < pngs.size(); ++i) {
        // Six bytes of file header, then 16 per entry: the third entry starts at 6 + 16 * 2 = 38.
        const size_t entry = 6 + 16 * i;
        EXPECT_EQ(icon[entry], sizes[i]) << i;
        EXPECT_EQ(icon[entry + 1], sizes[i]) << i;
        EXPECT_EQ(little(icon, entry + 6, 2), 32u) << i;
        const unsigned length = little(icon, entry + 8, 4);
        const unsigned offset = little(icon, entry + 12, 4);
        ASSERT_EQ(length, pngs[i].size()) << i;
        // Must hold before the comparison below, or std::equal would read past the end of icon.
        ASSERT_LE(offset + length, icon.size()) << i;
        EXPECT_TRUE(std::equal(pngs[i].begin(), pngs[i].end(), icon.begin() + offset)) << i;
    }
}

TEST(IconFileTest, NotAPngOrTooLargeGivesNoIcon) {
    std::vector<unsigned char> notPng = pngOf(16, 16, 4);
    notPng[1] = 'X';
    EXPECT_TRUE(iconFileOf({notPng}).empty());
    // A side of 512 cannot be expressed in the entry's single byte, where 0 already stands for
    // 256.
    EXPECT_TRUE(iconFileOf({pngOf(512, 512, 0)}).empty());
    EXPECT_TRUE(iconFileOf({std::vector<unsigned char>(10, 0)}).empty());
}

}  // namespace
