// The modules' resets for tests, run in the order they were registered.
#include "platform/reset_hooks.h"

#include <mutex>
#include <vector>

namespace platform {
namespace {

struct ResetHooks {
    std::mutex mutex;
    std::vector<void (*)()> hooks;
};

ResetHooks& resetHooks() {
    static ResetHooks instance;
    return instance;
}

}  // namespace

void onResetForTests(void (*fn)()) {
    ResetHooks& r = resetHooks();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.hooks.push_back(fn);
}

void resetForTests() {
    std::vector<void (*)()> hooks;
    {
        ResetHooks& r = resetHooks();
        std::lock_guard<std::mutex> lock(r.mutex);
        hooks = r.hooks;
    }
    for (void (*hook)() : hooks) hook();
}

}  // namespace platform
