// The message catalogue: the program's texts in the locale's language, through the GNU
// gettext of the C library.
#include "platform/kernel/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstring>

#include "platform/win_language.h"
#include "platform/win_trace.h"

namespace {

constexpr char TEXT_DOMAIN[] = "zarnelo";
constexpr char LANGUAGE_FIELD[] = "Language: ";

}  // namespace

const char* translate(const char* english) {
    // The empty text would give the catalogue's header.
    if (english == nullptr || *english == '\0') return english;
    return dgettext(TEXT_DOMAIN, english);
}

const char* translatePlural(const char* singular, const char* plural, unsigned long count) {
    return dngettext(TEXT_DOMAIN, singular, plural, count);
}

namespace platform {

void startTranslations(const std::string& folder) {
    // Also makes a changed environment count: gettext forgets what it looked up before.
    std::setlocale(LC_ALL, "");
    bindtextdomain(TEXT_DOMAIN, folder.c_str());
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
