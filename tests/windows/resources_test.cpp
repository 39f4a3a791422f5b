// The program's resources as Windows reads them: a block for English and for each shipped
// language, whose menus, accelerators and boxes are the English ones in that language's words
// (its catalogue, carried in the same block), right to left where Windows says it is read so.
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "platform/win32.h"
#include "platform/windows/message_catalogue.h"
#include "platform/windows/program_resource.h"

namespace {

using platform::windows::MessageCatalogue;

// Compares the language blocks of the test program's own module with its English one. The
// languages that hold a catalogue are enumerated first, and that list drives the per-language
// loops. For each id the menu or box is loaded from its template and copied into plain strings,
// and the English text serves as the key into that language's catalogue. A text with no
// translation is expected to stay English. The remaining tests check the menu's commands, the
// accelerator table, the waves and the icon without asking for a language.
constexpr WORD ENGLISH = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The last parameter carries the address of the caller's vector through the Windows call.
// Returning TRUE keeps the enumeration going; FALSE would end it after the first language.
BOOL CALLBACK collectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

// The enumeration finishes before the call returns, so handing it the address of a local vector is
// sound. A module without a catalogue gives an empty list, over which the tests' loops do nothing;
// that is why some tests also check counts or names afterwards.
std::vector<WORD> cataloguedLanguages() {
    std::vector<WORD> found;
    EnumResourceLanguagesA(GetModuleHandleA(nullptr), "CATALOGUE", MAKEINTRESOURCEA(1), collectLanguage,
                           reinterpret_cast<LONG_PTR>(&found));
    return found;
}

// Gives null when the block lacks the resource. The pointer leads into the loaded module itself,
// so the caller has nothing to free.
const void* resourceIn(LPCSTR type, int id, WORD language) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), language);
    return found != nullptr ? LockResource(LoadResource(module, found)) : nullptr;
}

// Throws instead of returning something empty, so a language without a readable catalogue fails
// the running test at once and its callers need no check of their own.
MessageCatalogue catalogueIn(WORD language) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceExA(module, "CATALOGUE", MAKEINTRESOURCEA(1), language);
    const auto* bytes = found != nullptr ? static_cast<const unsigned char*>(LockResource(LoadResource(module, found))) : nullptr;
    std::optional<MessageCatalogue> catalogue = MessageCatalogue::read(bytes, found != nullptr ? SizeofResource(module, found) : 0);
    if (!catalogue) throw std::runtime_error("no catalogue in language " + std::to_string(language));
    return *catalogue;
}

// The languages of po/, as the build names them.
std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    // Extraction splits on white space, so runs of blanks add no empty names.
    std::istringstream words(ZARNELO_LANGUAGES);
    for (std::string word; words >> word;) languages.push_back(word);
    return languages;
}

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The first call's size counts the terminating zero, because the length was given as -1. For
    // one letter of two bytes, size is 3 and the string gets length 2; the second call's third
    // byte, the zero, then falls on the string's own terminator.
    std::string out(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Whether Windows' own locale data says the language reads right to left.
bool readsRightToLeft(WORD language) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    // Blocks may carry a neutral sublanguage, a language without a country, and the flag lets such
    // an id keep a neutral name.
    if (LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, LOCALE_ALLOW_NEUTRAL_NAMES) == 0) {
        ADD_FAILURE() << "no locale name for language " << language;
        return false;
    }
    DWORD layout = 0;
    // With LOCALE_RETURN_NUMBER the value is written as a DWORD into what is declared a text
    // buffer, whose size is still counted in wchar_t: 4 / 2 = 2. A layout of 1 means right to
    // left; 0 stays if the call fails.
    GetLocaleInfoEx(name, LOCALE_IREADINGLAYOUT | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&layout),
                    sizeof layout / sizeof(wchar_t));
    return layout == 1;
}

// A copy of one menu item that holds no handles, so it outlives the menu it was read from.
// Children stay empty for an item that opens no submenu.
struct MenuItem {
    std::string text;
    UINT id = 0;
    UINT type = 0;
    UINT state = 0;
    std::vector<MenuItem> children;
};

// Walks the menu by position and calls itself for submenus, so the result has the menu's own shape
// and order. For an invalid menu GetMenuItemCount gives -1, the loop does not run and the list is
// empty.
std::vector<MenuItem> itemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        // The call replaces cch with the length of the text it found, so the structure is set up
        // afresh for each item. Longer texts are cut to fit the buffer.
        info.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        MenuItem item{utf8(text), info.wID, info.fType, info.fState, {}};
        if (info.hSubMenu != nullptr) item.children = itemsOf(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

std::vector<MenuItem> menuIn(WORD language) {
    HMENU menu = LoadMenuIndirectW(resourceIn(RT_MENU, MAIN_MENU_ID, language));
    std::vector<MenuItem> items = itemsOf(menu);
    // The menu belongs to no window, so it must be destroyed here; its submenus go with it. The
    // items were copied before this.
    DestroyMenu(menu);
    return items;
}

// The text with Eastern Arabic and Urdu digits written as 0-9 (which digits each block
// writes is EachBlockWritesTheVersionInItsCountrysDigits's to check).
std::string withWesternDigits(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // At the last byte next is 0, which lies in neither digit range, so the byte is copied
        // unchanged.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // In UTF-8 the two digit sets are D9 A0 to D9 A9 and DB B0 to DB B9, so the low four bits
        // of the second byte are the digit: D9 A3 gives 0xA3 & 0x0F = 3, written as '3'.
        if ((lead == 0xD9 && next >= 0xA0 && next <= 0xA9) || (lead == 0xDB && next >= 0xB0 && next <= 0xB9)) {
            out += static_cast<char>('0' + (next & 0x0F));
            // Steps over the second byte of the pair; the loop's own increment steps over the
            // first.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The language's items are the English ones, in its words, mirrored where it reads so.
void expectTranslated(const std::vector<MenuItem>& english, const std::vector<MenuItem>& shown,
                      const MessageCatalogue& catalogue, bool rightToLeft) {
    // Guards the indexing of shown below. A failure leaves this level of the recursion only, so
    // the sibling items are still compared.
    ASSERT_EQ(shown.size(), english.size());
    for (size_t i = 0; i < english.size(); ++i) {
        const char* translated = catalogue.find(english[i].text.c_str());
        // Digits are converted on the shown side alone; the catalogue's text is compared as it
        // stands.
        EXPECT_EQ(withWesternDigits(shown[i].text), translated != nullptr ? translated : english[i].text);
        EXPECT_EQ(shown[i].id, english[i].id) << english[i].text;
        EXPECT_EQ(shown[i].state, english[i].state) << english[i].text;
        // Compared as a yes or no, so a right-to-left flag on an item of a left-to-right language
        // fails as well.
        EXPECT_EQ((shown[i].type & MFT_RIGHTORDER) != 0, rightToLeft) << english[i].text;
        expectTranslated(english[i].children, shown[i].children, catalogue, rightToLeft);
    }
}

// Control 0 stands for the box itself and gives its caption. Text beyond 1023 characters is cut
// off.
std::string dialogText(HWND box, int control) {
    wchar_t text[1024] = {};
    if (control == 0) {
        GetWindowTextW(box, text, 1023);
    } else {
        GetDlgItemTextW(box, control, text, 1023);
    }
    return utf8(text);
}

// Handles no message, so a box keeps the texts and styles its template gave it. The tests destroy
// the boxes themselves.
INT_PTR CALLBACK keepBox(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(ResourcesTest, EveryShippedLanguageHasABlockBesideEnglish) {
    std::vector<std::string> found;
    for (WORD language : cataloguedLanguages()) {
        const MessageCatalogue catalogue = catalogueIn(language);
        if (language == ENGLISH) {
            EXPECT_EQ(catalogue.language(), "") << "English needs no translations";
            continue;
        }
        // A language's block is for all its countries; a country's own only where it differs.
        if (SUBLANGID(language) == SUBLANG_NEUTRAL) found.push_back(catalogue.language());
    }
    // The enumeration and the build's list may differ in order, so both are sorted. A name
    // missing, extra or doubled on either side still makes them unequal.
    std::sort(found.begin(), found.end());
    std::vector<std::string> shipped = shippedLanguages();
    std::sort(shipped.begin(), shipped.end());
    EXPECT_EQ(found, shipped);
    // The loop skips over English when it meets it but would not notice its absence, hence this
    // separate check.
    EXPECT_NE(FindResourceExA(GetModuleHandleA(nullptr), "CATALOGUE", MAKEINTRESOURCEA(1), ENGLISH), nullptr);
}

// The About box's version in a block, in the digits the block's country writes: Western ones
// in English, the Latin-script languages and the Arabic of the Maghreb; Eastern Arabic ones
// in Arabic elsewhere; Urdu's own in Urdu.
TEST(ResourcesTest, EachBlockWritesTheVersionInItsCountrysDigits) {
    const std::string western = ZARNELO_VERSION;
    std::string eastern;
    std::string urdu;
    for (char c : western) {
        // Builds the two-byte form digit by digit and leaves dots alone: '7' becomes D9 A7 here
        // and DB B7 in the Urdu text.
        eastern += c == '.' ? "." : std::string("\xd9") + static_cast<char>('\xa0' + (c - '0'));
        urdu += c == '.' ? "." : std::string("\xdb") + static_cast<char>('\xb0' + (c - '0'));
    }
    const WORD maghreb[] = {MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_LIBYA), MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_ALGERIA),
                            MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_MOROCCO), MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_TUNISIA)};
    int countries = 0;
    for (WORD language : cataloguedLanguages()) {
        SCOPED_TRACE("language " + std::to_string(language));
        HWND box = CreateDialogIndirectParamW(GetModuleHandleA(nullptr),
                                              static_cast<LPCDLGTEMPLATEW>(resourceIn(RT_DIALOG, ABOUT_DIALOG_ID, language)),
                                              nullptr, keepBox, 0);
        ASSERT_NE(box, nullptr);
        const std::string text = dialogText(box, 50);
        DestroyWindow(box);
        const bool ofTheMaghreb = std::find(std::begin(maghreb), std::end(maghreb), language) != std::end(maghreb);
        countries += ofTheMaghreb ? 1 : 0;
        // Apart from English, a block made for one country must be one of the four listed above.
        if (SUBLANGID(language) != SUBLANG_NEUTRAL && language != ENGLISH) {
            EXPECT_TRUE(ofTheMaghreb);
        }
        // Urdu is decided first, then Arabic outside the four countries; whatever is left expects
        // Western digits.
        const std::string& digits = PRIMARYLANGID(language) == LANG_URDU                     ? urdu
                                    : PRIMARYLANGID(language) == LANG_ARABIC && !ofTheMaghreb ? eastern
                                                                                               : western;
        EXPECT_NE(text.find(digits), std::string::npos) << text;
    }
    // Catches a country block that is missing, which the loop alone would pass over.
    EXPECT_EQ(countries, 4);
}

TEST(ResourcesTest, EachLanguagesMenuIsTheEnglishOneInItsWords) {
    const std::vector<MenuItem> english = menuIn(ENGLISH);
    // An empty English menu would match other empty menus and prove nothing.
    ASSERT_FALSE(english.empty());
    for (WORD language : cataloguedLanguages()) {
        SCOPED_TRACE("language " + std::to_string(language));
        expectTranslated(english, menuIn(language), catalogueIn(language), readsRightToLeft(language));
    }
}

TEST(ResourcesTest, EachLanguagesBoxesAreTheEnglishOnesInItsWordsMirroredWhereItReadsSo) {
    for (int id : {ABOUT_DIALOG_ID, CONTACT_DIALOG_ID}) {
        HWND englishBox = CreateDialogIndirectParamW(
            nullptr, static_cast<LPCDLGTEMPLATEW>(resourceIn(RT_DIALOG, id, ENGLISH)), nullptr, keepBox, 0);
        ASSERT_NE(englishBox, nullptr);
        // The English caption and OK text are the lookup keys for the whole inner loop, so they
        // are copied out before the box is destroyed.
        const std::string englishCaption = dialogText(englishBox, 0);
        const std::string englishOk = dialogText(englishBox, IDOK);
        DestroyWindow(englishBox);
        for (WORD language : cataloguedLanguages()) {
            SCOPED_TRACE("box " + std::to_string(id) + ", language " + std::to_string(language));
            const MessageCatalogue catalogue = catalogueIn(language);
            HWND box = CreateDialogIndirectParamW(
                GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEW>(resourceIn(RT_DIALOG, id, language)), nullptr,
                keepBox, 0);
            ASSERT_NE(box, nullptr);
            const char* caption = catalogue.find(englishCaption.c_str());
            const char* ok = catalogue.find(englishOk.c_str());
            EXPECT_EQ(dialogText(box, 0), caption != nullptr ? caption : englishCaption);
            EXPECT_EQ(dialogText(box, IDOK), ok != nullptr ? ok : englishOk);
            // The mirroring is read from the created window's extended style and must agree with
            // Windows' locale data in both directions.
            EXPECT_EQ((GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, readsRightToLeft(language));
            DestroyWindow(box);
        }
    }
}

TEST(ResourcesTest, TheMenuCarriesEveryCommandWithEndGameGreyedAtTheStart) {
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(MAIN_MENU_ID));
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> commands = {CMD_NEW, CMD_EXPLORE_ALPHABET, CMD_END_GAME, CMD_EXIT, CMD_ABOUT, CMD_CONTACT};
    // The ranges are inclusive and taken without gaps: each id from first to last must be an item
    // of the menu.
    for (UINT id = LETTER_FORM_FIRST; id <= LETTER_FORM_LAST; ++id) commands.push_back(id);
    for (UINT id = NUM_CARDS_FIRST; id <= NUM_CARDS_LAST; ++id) commands.push_back(id);
    for (UINT id = MATCHING_FIRST; id <= MATCHING_LAST; ++id) commands.push_back(id);
    for (UINT id = STUDY_TIME_FIRST; id <= STUDY_TIME_LAST; ++id) commands.push_back(id);
    for (UINT id : commands) {
        const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
        // GetMenuState reports a missing item as -1, which has every bit set and would pass for
        // greyed, so this must come before the bit tests.
        ASSERT_NE(state, static_cast<UINT>(-1)) << "no item " << id;
        EXPECT_EQ((state & MF_GRAYED) != 0, id == CMD_END_GAME) << id;
        EXPECT_EQ(state & MF_CHECKED, 0u) << id;
    }
    DestroyMenu(menu);
}

TEST(ResourcesTest, EscEndsTheGameAndF2StartsANewOne) {
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(ACCELERATORS_ID));
    ASSERT_NE(table, nullptr);
    // There is room for more entries than expected, so a third one would show in the count instead
    // of being cut off.
    ACCEL entries[8];
    const int count = CopyAcceleratorTableA(table, entries, 8);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(entries[0].key, VK_ESCAPE);
    EXPECT_EQ(entries[0].cmd, CMD_END_GAME);
    EXPECT_EQ(entries[1].key, VK_F2);
    EXPECT_EQ(entries[1].cmd, CMD_NEW);
    for (int i = 0; i < count; ++i) {
        // Both keys must be virtual-key codes with no Shift, Ctrl or Alt; other flag bits are
        // ignored.
        EXPECT_EQ(entries[i].fVirt & (FVIRTKEY | FSHIFT | FCONTROL | FALT), FVIRTKEY) << i;
    }
}

TEST(ResourcesTest, EveryLetterAndCueIsAWaveResourceAndTheIconHasEverySize) {
    HMODULE module = GetModuleHandleA(nullptr);
    int waves = 0;
    for (int number = 1575; number <= 1613; ++number) {
        if (FindResourceA(module, MAKEINTRESOURCEA(number), "WAVE") != nullptr) ++waves;
    }
    // The loop tries 39 numbers and 31 of them must hold a wave, so a stray extra wave in the
    // range fails just as a missing one does.
    EXPECT_EQ(waves, 28 + 3);
    for (int cue : {CUE_MATCH, CUE_MISMATCH, CUE_GAME_OVER}) {
        EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(cue), "WAVE"), nullptr) << cue;
    }
    for (int size : {16, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(ICON_ID), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo makes new bitmaps that belong to the caller, so both are deleted besides the
        // icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

}  // namespace
