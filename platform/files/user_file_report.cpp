// The one line said of a user file's problem (win_user_files.h), on every platform.
#include <cstdio>
#include <set>
#include <string>

#include "platform/reset_hooks.h"
#include "platform/win_trace.h"
#include "platform/win_user_files.h"

namespace {

std::set<std::string> linesSaid;   // window thread only

void forgetLinesSaid() { linesSaid.clear(); }
[[maybe_unused]] const bool registered = (platform::onResetForTests(&forgetLinesSaid), true);

}  // namespace

void reportUserFileProblem(const char* name, const char* what) {
    const std::string path = userFilePath(name);
    const std::string line = "zarnelo: " + (path.empty() ? std::string(name ? name : "") : path) + ": " + (what ? what : "");
    if (!linesSaid.insert(line).second) return;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    trace("%s\n", line.c_str());
}
