// Assembles the program's resource set once: menus, accelerators, dialogs and the
// embedded binaries (recordings, cues, icon, font).
#include "resources/program_resources.h"

#include <deque>

#include "platform/win_language.h"
#include "resources/resource_parts.h"

const char* keptText(std::string text) {
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text)).c_str();
}

const char* withDigitsKept(const char* text) { return keptText(withLanguageDigits(text)); }

const platform::ResourceSet& programResources() {
    static const platform::ResourceSet set = [] {
        platform::ResourceSet built;
        addMenuResources(built);
        addDialogResources(built);
        built.binaries = embeddedBinaries();
        return built;
    }();
    return set;
}
