// The program speaks the Windows display language where it ships a catalogue for it, English
// otherwise, and its texts and its menus and boxes agree, since Windows chooses both.
// ctest runs this under several display languages (Wine takes it from LC_ALL).
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "platform/win32.h"
#include "platform/windows/program_language.h"

namespace {

// The display language's primary part ("fr" of "fr-FR").
std::string displayLanguage() {
    wchar_t names[256] = {};
    ULONG count = 0;
    ULONG size = 256;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names, &size) || count == 0) return {};
    std::string primary;
    for (const wchar_t* c = names; *c != L'\0' && *c != L'-'; ++c) primary += static_cast<char>(*c);
    return primary;
}

bool shipped(const std::string& language) {
    std::istringstream words(ZARNELO_LANGUAGES);
    for (std::string word; words >> word;) {
        if (word == language) return true;
    }
    return false;
}

std::string firstMenuTitle() {
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(MAIN_MENU_ID));
    char text[128] = {};
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    DestroyMenu(menu);
    return text;
}

TEST(ProgramLanguageTest, TheTextsAreInTheDisplayLanguageWhereItShipsElseInEnglish) {
    platform::windows::startLanguage(GetModuleHandleA(nullptr));
    const std::string display = displayLanguage();
    SCOPED_TRACE("display language " + display);
    EXPECT_EQ(platform::windows::programLanguage(), shipped(display) ? display : "");
    const std::string game = translate("&Game");
    EXPECT_EQ(game == "&Game", !shipped(display)) << game;
    // The menu the game loads is in the same language as its texts.
    EXPECT_EQ(firstMenuTitle(), game);
}

}  // namespace
