// Runs a test in one of the program's languages: the locale, the catalogue, the resources built
// again in that language, and the Qt application's direction and fonts; English again after.
#pragma once

#include <string>
#include <vector>

#include "platform/resources/resources.h"

// The languages the build ships a catalogue for ("ar", "de", ...), from po/.
std::vector<std::string> shippedLanguages();
// The build tree's catalogues, and the pseudo-language "xx" the tests make from the template:
// every text of it is the English one in brackets, "[Match the cards!]".
std::string builtCatalogueFolder();
std::string pseudoCatalogueFolder();
constexpr char PSEUDO_LANGUAGE[] = "xx";

class LanguageScope {
public:
    // language: a LANGUAGE value ("fr"); "" for none. locale: the LC_ALL value it runs under.
    explicit LanguageScope(const std::string& language, const std::string& folder = builtCatalogueFolder(),
                           const std::string& locale = "C.UTF-8");
    ~LanguageScope();
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    // The program's resources as they are built in this language (installed for the scope).
    const platform::ResourceSet& resources() const { return *built; }

private:
    const platform::ResourceSet* built;
};
