// Inside the platform layer: the text format of one settings key's file (see settings_file.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

constexpr size_t MAX_SETTINGS_VALUE_SIZE = 4096;    // bytes of one value
constexpr size_t MAX_SETTINGS_NAME_LENGTH = 255;    // bytes of one value name
constexpr size_t MAX_SETTINGS_FILE_SIZE = 1 << 20;  // a bigger file cannot be read

struct StoredValue {
    std::string name;
    DWORD type = REG_NONE;        // REG_DWORD (4 bytes, little-endian) or REG_BINARY
    std::vector<BYTE> data;

    bool operator==(const StoredValue& other) const = default;
};

// Whether the store can keep this value (type, size and name within the limits).
bool storableValue(const StoredValue& value);
// The values of a file, in file order, a repeated name taking its last value's place.
// Lines that do not parse are left out.
std::vector<StoredValue> parseSettingsFile(const std::string& text);
std::string formatSettingsFile(const std::vector<StoredValue>& values);

}  // namespace platform
