// A font request's cache key (font_request.h).
#include "platform/gdi/font_request.h"

#include <cstring>

namespace platform::gdi {

std::string fontRequestKey(const LOGFONTA& request) {
    const size_t fixedPart = offsetof(LOGFONTA, lfFaceName);
    std::string key(reinterpret_cast<const char*>(&request), fixedPart);
    key.append(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE));
    return key;
}

}  // namespace platform::gdi
