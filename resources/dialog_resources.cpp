// Dialog templates 9022 (About) and 9023 (Contact), with text controls tall enough for every line.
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

const char ABOUT_TEXT[] =
    "Zarnelo\n"
    "Version " ZARNELO_VERSION "\n"
    "(" ZARNELO_RELEASE_DAY_TEXT ")\n"
    "Copyright (C) " ZARNELO_COPYRIGHT_YEARS " the Zarnelo developers\n"
    "Written by the Zarnelo developers\n"
    "Released under the MIT licence.\n"
    " \n"
    " Please share it with others.";

const char CONTACT_TEXT[] =
    "To contact the Software Developer send an email to " ZARNELO_CONTACT_EMAIL "\n"
    "\n"
    " Comments, suggestions, requests and inquiries are welcome.\n"
    "  Thank you for using my software. \n"
    "\n"
    "Website address: " ZARNELO_WEBSITE;

}  // namespace

void addDialogResources(platform::ResourceSet& set) {
    // A line of the 8-point font is 8 dialog units high. The eight lines of the text take ten
    // at 144 units wide (the notices wrap), so the control holds eleven; OK sits below it.
    platform::DialogTemplate about{BOX_STYLE, 0, 0, 200, 118, "About Zarnelo", "MS Shell Dlg", 8, {}};
    about.controls = {
        {"BUTTON", "&OK", IDOK, OK_STYLE, 150, 98, 45, 14, 0},
        {"STATIC", "", 201, ICON_STYLE, 8, 8, 0, 0, 201},
        {"STATIC", ABOUT_TEXT, 50, TEXT_STYLE, 35, 8, 144, 88, 0},
    };
    set.dialogs[9022] = about;

    platform::DialogTemplate contact{BOX_STYLE, 0, 0, 200, 115, "Contact the Developer", "MS Shell Dlg", 8, {}};
    contact.controls = {
        {"BUTTON", "&OK", IDOK, OK_STYLE, 150, 95, 45, 14, 0},
        {"STATIC", CONTACT_TEXT, 50, TEXT_STYLE, 35, 8, 144, 85, 0},
    };
    set.dialogs[9023] = contact;
}
