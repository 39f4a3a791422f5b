// Finds catalogue 1 as Windows finds any resource: in the block of the user's display
// language, else in English, where the catalogue is empty.
#include "platform/windows/program_language.h"

#include <optional>

#include "platform/windows/catalogue_translation.h"
#include "platform/windows/program_resource.h"

namespace platform::windows {

namespace {

constexpr int CATALOGUE_ID = 1;
const char CATALOGUE_TYPE[] = "CATALOGUE";

std::optional<MessageCatalogue> catalogue;   // read once at the start; the bytes are the module's

}  // namespace

void startLanguage(HMODULE module) {
    const ProgramResource bytes = programResource(module, CATALOGUE_TYPE, CATALOGUE_ID);
    catalogue = MessageCatalogue::read(bytes.data, bytes.size);
    useCatalogue(catalogue && !catalogue->language().empty() ? &*catalogue : nullptr);
    const std::string language = programLanguage();
    trace("Texts in %s\n", language.empty() ? "English" : language.c_str());
}

std::string programLanguage() {
    const MessageCatalogue* inUse = catalogueInUse();
    return inUse != nullptr ? inUse->language() : std::string();
}

}  // namespace platform::windows
