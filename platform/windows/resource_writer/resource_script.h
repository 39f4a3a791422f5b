// Writes the program's resource set as resource script statements (a .rc file for windres):
// one language's menus, accelerators, dialog boxes and catalogue.
#pragma once

#include <string>

#include "platform/resources/resources.h"
#include "platform/windows/resource_writer/windows_languages.h"

namespace platform::windows {

// A UTF-8 text as a wide string literal of a resource script, L"...": printable ASCII as it
// is (quotes doubled, backslashes escaped), every other character as \x and four hex digits.
std::string wideLiteral(const char* utf8);

// The statements of one language block: its LANGUAGE line (the language's number and
// sublanguage), then the menus, accelerator tables and dialog templates of set (right to left
// where the language is written so), then catalogue 1 read from cataloguePath.
std::string languageBlock(const ResourceSet& set, const WindowsLanguage& language, unsigned sublanguage,
                          const std::string& cataloguePath);

}  // namespace platform::windows
