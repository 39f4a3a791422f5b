// The About and Contact dialog templates, with text controls tall enough for every line.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "common/numbers.h"
#include "resources/resource_parts.h"

#ifndef ZARNELO_CONTACT_EMAIL
#define ZARNELO_CONTACT_EMAIL "developers@zarnelo.example.org"
#endif
#ifndef ZARNELO_WEBSITE
#define ZARNELO_WEBSITE "https://zarnelo.example.org/"
#endif

namespace {

constexpr DWORD BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;  // 0x80C800C0
constexpr DWORD OK_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;            // 0x50010001
constexpr DWORD ICON_STYLE = WS_CHILD | WS_VISIBLE | SS_ICON;                                // 0x50000003
constexpr DWORD TEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;                     // 0x50020000
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP;                            // 0x50010000
constexpr DWORD PICTURE_STYLE = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;                         // 0x5000000D


// A format with one %s filled in.
std::string filledIn(const char* format, const char* value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

// An address set apart from the text around it as one left-to-right run (between U+2066 and
// U+2069), so that in a right-to-left line its slash and dots stay where they belong.
std::string isolatedAddress(const char* address) { return std::string("\u2066") + address + "\u2069"; }

// The lines of a box's text, one after another, kept.
const char* keptLines(std::initializer_list<std::string> lines) {
    std::string text;
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) text += '\n';
        text += line;
        first = false;
    }
    return keptText(std::move(text));
}

// A month's name in the user's language, 1 for January.
const char* monthName(int month) {
    switch (month) {
        case 1: return translate("January");
        case 2: return translate("February");
        case 3: return translate("March");
        case 4: return translate("April");
        case 5: return translate("May");
        case 6: return translate("June");
        case 7: return translate("July");
        case 8: return translate("August");
        case 9: return translate("September");
        case 10: return translate("October");
        case 11: return translate("November");
        default: return translate("December");
    }
}

// The release day in brackets, as the user's language writes a date and its numbers.
std::string releaseDayText() {
    // TRANSLATORS: the release date: %1$s is the month's name, %2$d the day, %3$d the year,
    // as in "(December 21, 2026)". Put them in the order your language writes dates, e.g.
    // "(%2$d %1$s %3$d)".
    const char* format = translate("(%1$s %2$d, %3$d)");
    const char* month = monthName(ZARNELO_RELEASE_MONTH);
    const int length = std::snprintf(nullptr, 0, format, month, ZARNELO_RELEASE_DAY, ZARNELO_RELEASE_YEAR);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, month, ZARNELO_RELEASE_DAY, ZARNELO_RELEASE_YEAR);
    return withLanguageDigits(text);
}

// The About box's text, each line looked up in the message catalogue but the name and the blank.
const char* aboutText() {
    return keptLines({
        "Zarnelo",
        // TRANSLATORS: %s is the version number, e.g. 1.0.1.
        withLanguageDigits(filledIn(translate("Version %s"), ZARNELO_VERSION)),
        releaseDayText(),
        // TRANSLATORS: %s is the years of the copyright, e.g. 2024-2026. The spaces of "the
        // Zarnelo developers" are no-break spaces (U+00A0), so that a line never breaks inside
        // the name; do the same in your language where a name of several words would break.
        withLanguageDigits(
            filledIn(translate("Copyright (C) %s the Zarnelo developers"), ZARNELO_COPYRIGHT_YEARS)),
        translate("Written by the Zarnelo developers"),
        translate("Released under the MIT licence."),
        " ",
        // TRANSLATORS: keep the space at the start of the line.
        translate(" Please share it with others."),
    });
}

// The Contact box's text, each line looked up in the message catalogue but the blanks.
const char* contactText() {
    return keptLines({
        // TRANSLATORS: %s is the developers' e-mail address.
        filledIn(translate("To contact the Software Developer send an email to %s"),
                 isolatedAddress(ZARNELO_CONTACT_EMAIL).c_str()),
        "",
        // TRANSLATORS: keep the space at the start of the line.
        translate(" Comments, suggestions, requests and inquiries are welcome."),
        // TRANSLATORS: keep the two spaces at the start and the one at the end.
        translate("  Thank you for using my software. "),
        "",
        // TRANSLATORS: %s is the address of the program's website.
        filledIn(translate("Website address: %s"), isolatedAddress(ZARNELO_WEBSITE).c_str()),
    });
}

}  // namespace

void addDialogResources(platform::ResourceSet& set) {
    // A line of the 8-point font is 8 dialog units high. The eight lines of the text take ten
    // at 144 units wide (the notices wrap), so the control holds eleven; OK sits below it.
    // The texts are looked up in the message catalogue as the templates are built.
    const char* ok = translate("&OK");
    platform::DialogTemplate about{BOX_STYLE, 0, 0, 200, 118, translate("About Zarnelo"), "MS Shell Dlg", 8, {}};
    about.controls = {
        {"BUTTON", ok, IDOK, OK_STYLE, 150, 98, 45, 14, 0},
        {"STATIC", "", ICON_ID, ICON_STYLE, 8, 8, 0, 0, ICON_ID},
        {"STATIC", aboutText(), 50, TEXT_STYLE, 35, 8, 144, 88, 0},
    };
    set.dialogs[ABOUT_DIALOG_ID] = about;

    platform::DialogTemplate contact{BOX_STYLE, 0, 0, 200, 115, translate("Contact the Developer"), "MS Shell Dlg", 8, {}};
    contact.controls = {
        {"BUTTON", ok, IDOK, OK_STYLE, 150, 95, 45, 14, 0},
        {"STATIC", contactText(), 50, TEXT_STYLE, 35, 8, 144, 85, 0},
    };
    set.dialogs[CONTACT_DIALOG_ID] = contact;

    // The picture fills the box above a row of three buttons; the box is wide enough for the
    // longest of their texts in every language.
    // TRANSLATORS: the title of the box that shows how well the learner knows each letter.
    platform::DialogTemplate letters{BOX_STYLE, 0, 0, 280, 232, translate("My Letters"), "MS Shell Dlg", 8, {}};
    letters.controls = {
        {"STATIC", "", IDC_MY_LETTERS_PICTURE, PICTURE_STYLE, 7, 7, 266, 196, 0},
        // TRANSLATORS: deals the next game from the letters the learner knows least.
        {"BUTTON", translate("&Practise these"), IDC_PRACTISE, BUTTON_STYLE, 7, 210, 92, 14, 0},
        // TRANSLATORS: empties the record of the learner's letters, after a question.
        {"BUTTON", translate("&Forget my progress..."), IDC_FORGET_PROGRESS, BUTTON_STYLE, 104, 210, 112, 14, 0},
        {"BUTTON", ok, IDOK, OK_STYLE, 228, 210, 45, 14, 0},
    };
    set.dialogs[MY_LETTERS_DIALOG_ID] = letters;
}
