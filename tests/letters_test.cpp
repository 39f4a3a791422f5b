// Tests of the letter table, the glyph drawer's strings, font and shaping, and the letter sounds' call.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "letters/arabic_alphabet.h"
#include "letters/arabic_graphics.h"
#include "platform/testing.h"
#include "settings/font_list.h"
#include "tests/game_window_fixture.h"

namespace {

// One expected row of the letter table. `index` is the position in the array that getLetters
// fills, so the tests look a row up by it rather than relying on the order of letterRows.
struct LetterRow {
    int index;
    uint32_t code;
    const char* name;
};

// The codes are spelled out because they can't be computed from the index: the run has gaps, such
// as 1576 to 1578 between rows 1 and 2, and 1594 to 1601 between rows 18 and 19.
const LetterRow letterRows[] = {
    {0, 1575, "alif"},   {1, 1576, "baa"},   {2, 1578, "taa"},   {3, 1579, "thaa"},  {4, 1580, "jiim"},
    {5, 1581, "Haa"},    {6, 1582, "khaa"},  {7, 1583, "daal"},  {8, 1584, "dhaal"}, {9, 1585, "raa"},
    {10, 1586, "zaa"},   {11, 1587, "siin"}, {12, 1588, "shiin"}, {13, 1589, "Saad"}, {14, 1590, "Daad"},
    {15, 1591, "Taa"},   {16, 1592, "DHaa"}, {17, 1593, "`ayn"}, {18, 1594, "ghayn"}, {19, 1601, "faa"},
    {20, 1602, "qaaf"},  {21, 1603, "kaaf"}, {22, 1604, "laam"}, {23, 1605, "miim"}, {24, 1606, "nuun"},
    {25, 1607, "haa"},   {26, 1608, "waaw"}, {27, 1610, "yaa"},
};

// Letters that take no tatweel after them, even in the initial and medial forms.
const std::set<uint32_t> NON_CONNECTING_CODES = {1575, 1583, 1584, 1585, 1586, 1608};

TEST(LettersTable, EveryRowHasItsCodeAndExactName) {
    ArabicAlphabet alphabet;
    ASSERT_EQ(alphabet.numLetters(), 28);
    // Two slots more than the 28 letters, all prefilled with the sentinel, so a write past the
    // last letter shows up in slots 28 and 29.
    Letter out[30];
    const Letter sentinel = {0xDEADu, "untouched"};
    for (Letter& row : out) row = sentinel;
    alphabet.getLetters(out);
    for (const LetterRow& row : letterRows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(out[row.index].code, row.code);
        EXPECT_STREQ(out[row.index].name, row.name);  // case-sensitive: "Haa" is not "haa"
    }
    for (int i = 28; i < 30; ++i) {
        EXPECT_EQ(out[i].code, sentinel.code);
        // EXPECT_EQ on C strings compares addresses, so this checks that the slot still holds the
        // sentinel's own pointer, not merely equal text.
        EXPECT_EQ(out[i].name, sentinel.name);
    }
    // The literal is split because a hex escape takes every hex digit that follows: written as one
    // piece, the "a" of "ayn" would be read as part of the escape. 0x60 is the backquote.
    EXPECT_STREQ(out[17].name, "\x60" "ayn");
    EXPECT_STRNE(out[5].name, out[25].name);
}

TEST(LettersTable, TwoCopiesShareTheNamePointersAndEveryInstanceAnswers28) {
    ArabicAlphabet first, second;
    // Held through the base pointer so that numLetters is also checked by way of the Alphabet
    // interface.
    Alphabet* viaBase = new ArabicAlphabet;
    Letter a[28], b[28];
    first.getLetters(a);
    second.getLetters(b);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(a[i].code, b[i].code);
        EXPECT_EQ(a[i].name, b[i].name);
    }
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(first.numLetters(), 28);
        EXPECT_EQ(viaBase->numLetters(), 28);
    }
    delete viaBase;  // through the base's virtual destructor
}

TEST(LettersTable, NonConnectingIsExactlyTheSixLetters) {
    ArabicAlphabet alphabet;
    // The range also covers codes that have no row in the table, such as 1577 and 1609; these must
    // answer false. `count` gives 0 or 1 for a set, so comparing it with 1 yields the expected
    // bool.
    for (uint32_t code = 1569; code <= 1610; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(alphabet.isNonConnecting(static_cast<uint16_t>(code)), NON_CONNECTING_CODES.count(code) == 1);
    }
    EXPECT_FALSE(alphabet.isNonConnecting(0));
    EXPECT_FALSE(alphabet.isNonConnecting(0xFFFF));
}

// ---- glyph drawing --------------------------------------------------------------------

class LettersGlyphTest : public GameWindowTest {};

// `expected` is the whole string the text engine should receive for one draw, tatweels included.
struct FormCase {
    LetterForm form;
    uint16_t code;
    std::u16string expected;
};

TEST_F(LettersGlyphTest, EachFormDrawsItsUnitsWithTatweelOnTheJoinedSides) {
    const char16_t T = 0x0640;
    // A tatweel stands on each side where the form joins, except after a non-connecting letter.
    // Medial 1605 becomes {T, 1605, T}, while medial 1608 keeps only the leading one, {T, 1608},
    // and initial 1608 is drawn bare.
    const FormCase cases[] = {
        {LETTER_FORM_INITIAL, 1576, {1576, T}},       {LETTER_FORM_INITIAL, 1575, {1575}},
        {LETTER_FORM_INITIAL, 1608, {1608}},          {LETTER_FORM_MEDIAL, 1605, {T, 1605, T}},
        {LETTER_FORM_MEDIAL, 1608, {T, 1608}},        {LETTER_FORM_MEDIAL, 1585, {T, 1585}},
        {LETTER_FORM_FINAL, 1576, {T, 1576}},         {LETTER_FORM_FINAL, 1575, {T, 1575}},
        {LETTER_FORM_ISOLATED, 1605, {1605}},         {LETTER_FORM_ISOLATED, 1586, {1586}},
    };
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    const RECT rect = {14, 19, 86, 121};
    for (const FormCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.code);
        // Cleared for each case so that the size check and calls[0] refer to this draw alone.
        spy.calls.clear();
        ArabicGraphics graphics(rect, c.form);
        graphics.draw(getBackBufferDC(), c.code);
        ASSERT_EQ(spy.calls.size(), 1u);
        EXPECT_EQ(spy.calls[0].text, c.expected);
        // Compared for equality, not as a bit test, so any additional format flag fails too.
        EXPECT_EQ(spy.calls[0].format, DT_CENTER);
        EXPECT_EQ(spy.calls[0].rect.left, rect.left);
        EXPECT_EQ(spy.calls[0].rect.top, rect.top);
        EXPECT_EQ(spy.calls[0].rect.right, rect.right);
        EXPECT_EQ(spy.calls[0].rect.bottom, rect.bottom);
        EXPECT_FALSE(spy.calls[0].opaqueBackground);
        EXPECT_EQ(spy.calls[0].textColour, RGB(0, 0, 0));
    }
}

TEST_F(LettersGlyphTest, EveryLetterInTheFinalAndIsolatedFormsIgnoresJoining) {
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    ArabicGraphics graphics(RECT{0, 0, 72, 102}, LETTER_FORM_FINAL);
    for (const LetterRow& row : letterRows) {
        // Narrowed once here, because the braced string below does not accept a uint32_t variable
        // without a cast.
        const char16_t code = static_cast<char16_t>(row.code);
        spy.calls.clear();
        graphics.setLetterForm(LETTER_FORM_FINAL);
        graphics.draw(getBackBufferDC(), code);
        graphics.setLetterForm(LETTER_FORM_ISOLATED);
        graphics.draw(getBackBufferDC(), code);
        ASSERT_EQ(spy.calls.size(), 2u);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(spy.calls[0].text, (std::u16string{0x0640, code}));
        EXPECT_EQ(spy.calls[1].text, std::u16string(1, code));
    }
}

TEST_F(LettersGlyphTest, AFormOutsideTheFourDrawsNothing) {
    SpyTextEngine spy(textEngine.get());
    platform::setTextEngine(&spy);
    const RECT rect = {0, 0, 72, 102};
    // Taken before any draw, so the comparison at the end also catches pixels changed without a
    // text call.
    const std::vector<COLORREF> before = backPixels(rect);
    for (LetterForm form : {0u, 9029u, 9034u, 9010u}) {
        ArabicGraphics graphics(rect, form);
        graphics.draw(getBackBufferDC(), 1576);
    }
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(backPixels(rect), before);
}

TEST_F(LettersGlyphTest, TheFontIsAskedForWithTheRectanglesSizeAndTheChosenFaceReadAfresh) {
    SpyTextEngine spy;
    platform::setTextEngine(&spy);
    ArabicGraphics graphics(RECT{14, 19, 86, 121}, LETTER_FORM_ISOLATED);  // 72 wide, 102 high
    HDC dc = getBackBufferDC();

    // createFont leaves its font selected in the DC, which is where the request is read back from.
    // The read has to come before releaseFont; the checks can follow it because `request` is a
    // copy.
    graphics.createFont(dc);
    LOGFONTA request = {};
    ASSERT_GT(GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof request, &request), 0);
    graphics.releaseFont(dc);
    // The height is the rectangle's, 121 - 19 = 102. The width asked for is 24, a third of 86 - 14
    // = 72.
    EXPECT_EQ(request.lfHeight, 102);
    EXPECT_EQ(request.lfWidth, 24);
    EXPECT_EQ(request.lfEscapement, 0);
    EXPECT_EQ(request.lfWeight, FW_NORMAL);
    EXPECT_EQ(request.lfItalic, 0);
    EXPECT_EQ(request.lfCharSet, ARABIC_CHARSET);
    EXPECT_EQ(request.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(request.lfPitchAndFamily, 0);
    EXPECT_STREQ(request.lfFaceName, carriedFace.c_str());

    // The same drawer is used for both draws and was built before either face was chosen, so a
    // face remembered from construction or from the first draw would fail here.
    FontList::setChosenFace("First Face");
    graphics.draw(dc, 1576);
    FontList::setChosenFace("Second Face");
    graphics.draw(dc, 1576);
    ASSERT_EQ(spy.calls.size(), 2u);
    EXPECT_STREQ(spy.calls[0].font.lfFaceName, "First Face");
    EXPECT_STREQ(spy.calls[1].font.lfFaceName, "Second Face");
    EXPECT_EQ(spy.calls[1].font.lfHeight, 102);
    EXPECT_EQ(spy.calls[1].font.lfWidth, 24);
}

TEST_F(LettersGlyphTest, ADrawLeavesTheFontAndBackgroundModeAsItFoundThem) {
    HDC dc = getBackBufferDC();
    // Both modes are tried as the starting state, since a draw that always ended in one fixed mode
    // would pass for that mode alone.
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SetBkMode(dc, mode);
        HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
        ArabicGraphics graphics(RECT{0, 0, 72, 102}, LETTER_FORM_MEDIAL);
        graphics.draw(dc, 1605);
        EXPECT_EQ(GetBkMode(dc), mode);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
    }
    // The loop ends with the DC in TRANSPARENT, so the mode is set back to OPAQUE.
    SetBkMode(dc, OPAQUE);
}

TEST_F(LettersGlyphTest, SetLetterFormChangesNothingUntilTheNextDraw) {
    HDC dc = getBackBufferDC();
    const RECT rect = {0, 0, 72, 102};
    ArabicGraphics graphics(rect, LETTER_FORM_ISOLATED);
    graphics.draw(dc, 1576);
    // The snapshot holds the isolated glyph already drawn; setting the form must not repaint it.
    const std::vector<COLORREF> before = backPixels(rect);
    graphics.setLetterForm(LETTER_FORM_FINAL);
    EXPECT_EQ(backPixels(rect), before);
}

// The real text engine shapes the letter by its tatweel neighbours with the carried font.
TEST_F(LettersGlyphTest, ContextualFormsReallyChangeTheGlyph) {
    struct Pair {
        uint16_t code;
        LetterForm form;
    };
    const Pair pairs[] = {{1576, LETTER_FORM_INITIAL}, {1605, LETTER_FORM_MEDIAL}, {1593, LETTER_FORM_FINAL}};
    HDC dc = getBackBufferDC();
    const RECT rect = {0, 0, 72, 102};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.code);
        fillBackground(rect, window);
        ArabicGraphics isolated(rect, LETTER_FORM_ISOLATED);
        isolated.draw(dc, pair.code);
        const std::vector<COLORREF> isolatedPixels = backPixels(rect);
        // The background is filled again so that the second glyph is not drawn over the first,
        // which would make the two pixel sets differ for the wrong reason.
        fillBackground(rect, window);
        ArabicGraphics contextual(rect, pair.form);
        contextual.draw(dc, pair.code);
        const std::vector<COLORREF> contextualPixels = backPixels(rect);
        // Both pictures need more than 20 dark pixels, otherwise one blank drawing would be enough
        // to satisfy the inequality below.
        EXPECT_GT(countDark(isolatedPixels), 20);
        EXPECT_GT(countDark(contextualPixels), 20);
        EXPECT_NE(isolatedPixels, contextualPixels);
    }
}

}  // namespace
