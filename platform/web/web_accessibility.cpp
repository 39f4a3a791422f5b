// The accessible picture (platform/host.h) as the JSON the page builds its board from.
#include "platform/web/web_accessibility.h"

#include <emscripten.h>

#include "platform/web/web_json.h"

namespace platform::web {

std::string describeAccessible(const AccessiblePicture& picture) {
    std::string out = "{\"name\":" + jsonString(picture.name) + ",\"focus\":" + std::to_string(picture.focus) +
                      ",\"announcement\":" + jsonString(picture.announcement) + ",\"children\":[";
    bool first = true;
    for (const auto& [id, child] : picture.children) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        if (!first) out += ',';
        first = false;
        // Each child is an array, so the order of its values is the format: id 5 named A at {0, 0,
        // 10, 20} becomes [5,"A",0,0,10,20].
        out += "[" + std::to_string(id) + "," + jsonString(child.name) + "," + std::to_string(child.area.left) + "," +
               std::to_string(child.area.top) + "," + std::to_string(child.area.right) + "," +
               std::to_string(child.area.bottom) + "]";
    }
    return out + "]}";
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* zarnelo_web_accessible_picture() {
    // Static because the caller reads the text after the return, when a local string would be
    // gone.
    static std::string described;
    const platform::AccessiblePicture* picture = platform::accessiblePicture(platform::mainWindow());
    described = picture != nullptr ? platform::web::describeAccessible(*picture) : std::string();
    return described.c_str();
}
