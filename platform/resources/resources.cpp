// The program's installed resource set and the look-ups by number.
#include "platform/resources/resources.h"

#include <atomic>
#include <cstring>

namespace platform {
namespace {

// Keeps one atomic pointer to the resource set and serves every look-up here from it. The set is
// not copied, so it must outlive its use and the pointers handed out. Each look-up loads the
// pointer once and works on that set to its end.
std::atomic<const ResourceSet*> installed{nullptr};

}  // namespace

void installResources(const ResourceSet* resources) { installed = resources; }

const ResourceSet* installedResources() { return installed; }

const BinaryResource* findBinaryResource(const char* type, int id) {
    const ResourceSet* set = installed;
    if (set == nullptr || type == nullptr) return nullptr;
    // The first match in list order wins.
    for (const BinaryResource& resource : set->binaries) {
        if (resource.id == id && resource.type != nullptr && std::strcmp(resource.type, type) == 0) return &resource;
    }
    return nullptr;
}

const DialogTemplate* findDialogTemplate(int id) {
    const ResourceSet* set = installed;
    if (set == nullptr) return nullptr;
    auto found = set->dialogs.find(id);
    return found == set->dialogs.end() ? nullptr : &found->second;
}

}  // namespace platform
