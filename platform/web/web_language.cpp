// A tag matches a catalogue by language and region ("pt-BR" -> pt_BR), else by language
// alone ("fr-CA" -> fr). The C library's catalogue look-up follows the locale's name, so the
// choice becomes LANG before the translations start.
#include "platform/web/web_language.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/kernel/translation.h"
#include "platform/web/web_page.h"

namespace platform::web {

namespace {

// The size includes the terminator, so at most 1023 bytes of the answer are used.
constexpr int LANGUAGES_SIZE = 1024;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return text;
}

// The catalogue names a tag may match, the closest first.
std::vector<std::string> candidatesFor(const std::string& tag) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream split(tag);
    while (std::getline(split, part, tag.find('_') != std::string::npos ? '_' : '-')) parts.push_back(part);
    // An empty tag has no candidates, which is how a missing choice falls through to the browser's
    // languages.
    if (parts.empty() || parts[0].empty()) return {};
    const std::string language = lower(parts[0]);
    std::vector<std::string> candidates;
    for (size_t i = 1; i < parts.size(); ++i) {
        // Two characters mark a region, so a script is passed over: "zh-Hant-TW" gives zh_TW, then
        // zh.
        if (parts[i].size() == 2) candidates.push_back(language + "_" + upper(parts[i]));   // a region
    }
    candidates.push_back(language);
    return candidates;
}

// The catalogue a tag names, "" for none.
std::string matchOf(const std::string& tag, const std::vector<std::string>& shipped) {
    for (const std::string& candidate : candidatesFor(tag)) {
        // English is accepted without a shipped catalogue. A browser list that puts it first
        // therefore stops there and does not go on to a later language that has one.
        if (candidate == ENGLISH) return ENGLISH;
        if (std::find(shipped.begin(), shipped.end(), candidate) != shipped.end()) return candidate;
    }
    return {};
}

std::vector<std::string> shippedIn(const std::string& folder) {
    std::vector<std::string> found;
    DIR* languages = opendir(folder.c_str());
    // Without the folder nothing counts as shipped, and chooseLanguage ends with English.
    if (languages == nullptr) return found;
    while (const dirent* entry = readdir(languages)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        const std::string catalogue = folder + "/" + name + "/LC_MESSAGES/zarnelo.mo";
        // Opening the file shows that the catalogue itself is there and readable; a language
        // folder alone is not enough.
        if (FILE* file = std::fopen(catalogue.c_str(), "rb")) {
            std::fclose(file);
            found.push_back(name);
        }
    }
    closedir(languages);
    return found;
}

}  // namespace

std::string chooseLanguage(const std::string& asked, const std::vector<std::string>& browserLanguages,
                           const std::vector<std::string>& shipped) {
    // The language asked for goes before the browser's, which are tried in their order. With
    // nothing asked, "fr-CA" then "de" from the browser and only de shipped, the answer is de.
    if (std::string chosen = matchOf(asked, shipped); !chosen.empty()) return chosen;
    for (const std::string& tag : browserLanguages) {
        if (std::string chosen = matchOf(tag, shipped); !chosen.empty()) return chosen;
    }
    return ENGLISH;
}

void startLanguage(const std::string& catalogueFolder) {
    // The page's answer: the language asked for on the first line, the browser's after it.
    std::string answer(LANGUAGES_SIZE, '\0');
    const int length = zarnelo_page_languages(answer.data(), LANGUAGES_SIZE);
    // The clamp keeps a negative or oversized length from the page within the buffer, and the
    // resize cuts off the unused zeros.
    answer.resize(static_cast<size_t>(std::clamp(length, 0, LANGUAGES_SIZE - 1)));
    std::istringstream lines(answer);
    std::string asked, browser, tag;
    std::getline(lines, asked);
    std::getline(lines, browser);
    std::vector<std::string> browserLanguages;
    std::istringstream tags(browser);
    while (std::getline(tags, tag, ',')) browserLanguages.push_back(tag);

    const std::string chosen = chooseLanguage(asked, browserLanguages, shippedIn(catalogueFolder));
    // Both variables take precedence over LANG in the locale look-up, so either one left set would
    // override the choice.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", chosen == ENGLISH ? "C.UTF-8" : (chosen + ".UTF-8").c_str(), 1);
    // The environment must be complete before this call, as the locale's name comes from it.
    startTranslations(catalogueFolder);
    const std::string language = translationLanguage();
    // The page is told the language the translations report, not the one chosen, so it follows
    // what was really loaded; an empty report counts as English.
    zarnelo_page_set_language(language.empty() ? ENGLISH : language.c_str());
}

}  // namespace platform::web
