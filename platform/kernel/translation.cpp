// The message catalogue: the program's texts in the locale's language, through the GNU
// gettext of the C library. A catalogue is data from outside: it is checked before gettext
// may read it, and a translated format is used only if it asks for the English one's arguments.
#include "platform/kernel/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/kernel/catalogue_check.h"
#include "platform/kernel/format_match.h"
#include "platform/win_language.h"
#include "platform/win_trace.h"

namespace {

constexpr char TEXT_DOMAIN[] = "zarnelo";
constexpr char LANGUAGE_FIELD[] = "Language: ";
// Where gettext is pointed when the catalogue cannot be used: nothing is there.
constexpr char NO_CATALOGUE[] = "/.no-usable-catalogue";

// The translation if it asks for the same arguments as the English text, else the English
// text; each text whose translation is turned down is said once.
const char* checked(const char* english, const char* translated) {
    if (translated == english || platform::formatMatches(english, translated)) return translated;
    static std::mutex mutex;
    static std::set<const char*> said;
    std::lock_guard<std::mutex> lock(mutex);
    if (said.insert(english).second) {
        trace("translation: \"%s\" does not take the arguments of \"%s\"; the English text is used\n", translated,
              english);
    }
    return english;
}

}  // namespace

const char* translate(const char* english) {
    // The empty text would give the catalogue's header.
    if (english == nullptr || *english == '\0') return english;
    return checked(english, dgettext(TEXT_DOMAIN, english));
}

const char* translatePlural(const char* singular, const char* plural, unsigned long count) {
    const char* english = count == 1 ? singular : plural;
    const char* translated = dngettext(TEXT_DOMAIN, singular, plural, count);
    return translated == singular || translated == plural ? translated : checked(english, translated);
}

namespace platform {

void startTranslations(const std::string& folder) {
    // Also makes a changed environment count: gettext forgets what it looked up before.
    std::setlocale(LC_ALL, "");
    const char* messagesLocale = std::setlocale(LC_MESSAGES, nullptr);
    const char* languageList = std::getenv("LANGUAGE");
    std::string bound = folder;
    for (const std::string& file : catalogueCandidates(folder, TEXT_DOMAIN, languageList ? languageList : "",
                                                       messagesLocale ? messagesLocale : "")) {
        std::string reason;
        if (catalogueIsWhole(file, &reason)) continue;
        std::fprintf(stderr, "zarnelo: cannot use the catalogue %s: %s; the texts are in English\n", file.c_str(),
                     reason.c_str());
        trace("zarnelo: cannot use the catalogue %s: %s; the texts are in English\n", file.c_str(), reason.c_str());
        bound = folder + NO_CATALOGUE;
        break;
    }
    bindtextdomain(TEXT_DOMAIN, bound.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    const std::string language = translationLanguage();
    trace("Texts in %s, catalogues from %s\n", language.empty() ? "English" : language.c_str(), folder.c_str());
}

std::string translationLanguage() {
    // The catalogue's header is the translation of the empty text; with no catalogue it is "".
    const char* header = dgettext(TEXT_DOMAIN, "");
    if (header == nullptr || *header == '\0') return {};
    for (const char* line = header; line != nullptr && *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
        if (std::strncmp(line, LANGUAGE_FIELD, sizeof LANGUAGE_FIELD - 1) == 0) {
            return std::string(line + sizeof LANGUAGE_FIELD - 1, length - (sizeof LANGUAGE_FIELD - 1));
        }
        line = end != nullptr ? end + 1 : nullptr;
    }
    return {};
}

}  // namespace platform
