// The language the page's game speaks: the one the address asks for (?lang=), else the first
// of the browser's languages that Zarnelo has, else English; with the same catalogues as the
// desktop.
#pragma once

#include <string>
#include <vector>

namespace platform::web {

constexpr char ENGLISH[] = "en";   // the program's own texts: no catalogue

// The catalogue to use ("ar", "fr", ..., or ENGLISH) for a language asked for (may be empty)
// and the browser's languages (BCP 47 tags such as "fr-CA", in order), among the shipped ones.
std::string chooseLanguage(const std::string& asked, const std::vector<std::string>& browserLanguages,
                           const std::vector<std::string>& shipped);
// Chooses from the page's wishes and the catalogues in folder, starts the translations
// there and tells the page the language the texts are in.
void startLanguage(const std::string& catalogueFolder);

}  // namespace platform::web
