// Assembles the program's resource set once: menus, accelerators, dialogs and the
// embedded binaries (recordings, cues, icon, font).
#include "resources/program_resources.h"

#include "resources/resource_parts.h"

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
