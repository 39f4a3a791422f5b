// Switches the whole process to another language for a test and back to English after it.
#include "tests/support/language_scope.h"

#include <cstdlib>
#include <deque>
#include <sstream>

#include "platform/kernel/translation.h"
#include "platform/qt/qt_language.h"
#include "resources/program_resources.h"
#include "resources/resource_parts.h"

namespace {

void useLocale(const std::string& language, const std::string& folder, const std::string& locale) {
    setenv("LC_ALL", locale.c_str(), 1);
    if (language.empty()) {
        unsetenv("LANGUAGE");
    } else {
        setenv("LANGUAGE", language.c_str(), 1);
    }
    platform::startTranslations(folder);
}

// Each build lives as long as the process: the menus made from it point into its texts.
const platform::ResourceSet* buildResources() {
    static std::deque<platform::ResourceSet> builds;
    platform::ResourceSet& set = builds.emplace_back();
    addMenuResources(set);
    addDialogResources(set);
    set.binaries = embeddedBinaries();
    return &set;
}

}  // namespace

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> languages;
    std::istringstream list(ZARNELO_LANGUAGES);
    for (std::string language; list >> language;) languages.push_back(language);
    return languages;
}

std::string builtCatalogueFolder() { return ZARNELO_LOCALE_BUILD_DIR; }
std::string pseudoCatalogueFolder() { return ZARNELO_PSEUDO_LOCALE_DIR; }

LanguageScope::LanguageScope(const std::string& language, const std::string& folder, const std::string& locale) {
    useLocale(language, folder, locale);
    built = buildResources();
    platform::installResources(built);
    platform::qt::applyLanguageToApplication();
}

LanguageScope::~LanguageScope() {
    useLocale("", builtCatalogueFolder(), "C.UTF-8");
    platform::installResources(&programResources());
    platform::qt::applyLanguageToApplication();
}
