// The page's storage through the calls of web_page.h, which cross as UTF-8.
#include "platform/web/web_storage.h"

#include "platform/web/web_page.h"

namespace platform::web {

StoredRead readPageStorage(const std::string& name, size_t largest, std::string* text) {
    std::string buffer(256, '\0');
    for (;;) {
        const int length = zarnelo_page_storage_read(name.c_str(), buffer.data(), static_cast<int>(buffer.size()));
        if (length < 0) return StoredRead::Missing;
        // The page writes at most size - 1 bytes and a terminator: a length below the size fits.
        if (static_cast<size_t>(length) < buffer.size()) {
            if (static_cast<size_t>(length) > largest) return StoredRead::Failed;
            buffer.resize(static_cast<size_t>(length));
            *text = std::move(buffer);
            return StoredRead::Read;
        }
        if (static_cast<size_t>(length) > largest) return StoredRead::Failed;
        buffer.assign(static_cast<size_t>(length) + 1, '\0');
    }
}

bool writePageStorage(const std::string& name, const std::string& text) {
    return zarnelo_page_storage_write(name.c_str(), text.c_str()) != 0;
}

}  // namespace platform::web
