// translate() and translatePlural() over the catalogue in use; the English text where it has none.
#include "platform/windows/catalogue_translation.h"

#include <atomic>

#include "platform/win_language.h"

namespace platform::windows {
namespace {

std::atomic<const MessageCatalogue*> inUse{nullptr};   // chosen once at the start, read from any thread

}  // namespace

void useCatalogue(const MessageCatalogue* catalogue) { inUse = catalogue; }

const MessageCatalogue* catalogueInUse() { return inUse; }

}  // namespace platform::windows

const char* translate(const char* english) {
    const platform::windows::MessageCatalogue* catalogue = platform::windows::catalogueInUse();
    const char* found = catalogue != nullptr ? catalogue->find(english) : nullptr;
    return found != nullptr ? found : english;
}

const char* translatePlural(const char* singular, const char* plural, unsigned long count) {
    const platform::windows::MessageCatalogue* catalogue = platform::windows::catalogueInUse();
    const char* found = catalogue != nullptr ? catalogue->findPlural(singular, count) : nullptr;
    if (found != nullptr) return found;
    return count == 1 ? singular : plural;
}
