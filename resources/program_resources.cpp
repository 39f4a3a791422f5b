// Assembles the program's resource set once: menus, accelerators, dialogs and the
// embedded binaries (recordings, cues, icon, font).
#include "resources/program_resources.h"

#include "resources/resource_parts.h"

// Never destroyed: a letter's sound thread, which nothing waits for, may still look up its
// recording while the process exits.
const platform::ResourceSet& programResources() {
    static const platform::ResourceSet* set = [] {
        auto* built = new platform::ResourceSet;
        addMenuResources(*built);
        addDialogResources(*built);
        built->binaries = embeddedBinaries();
        return built;
    }();
    return *set;
}
