// The text format of one settings key's file. One value a line:
//
//     # Zarnelo settings (read when the game starts, written whole when it closes)
//     matching_mode dword 9012
//     sound_on binary 00000000
//
// - a line is: <name> <type> <data>, separated by single spaces, ended by a line feed;
// - <name>: the bytes A-Z a-z 0-9 _ . - as they are, every other byte as %XX (two hex digits);
//   the unnamed value is written @;
// - <type> dword: <data> is the number in decimal, 0 to 4294967295 (a 4-byte little-endian value);
//   <type> binary: <data> is two lowercase hex digits per byte (nothing for no bytes);
// - lines starting with # and blank lines are comments;
// - a line that does not parse, and a last line without its line feed (a cut-off write), are
//   left out, so that value reads as missing; of two lines with one name the last wins.
#include "platform/registry/settings_file.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char HEX_DIGITS[] = "0123456789abcdef";       // value data
constexpr char NAME_HEX_DIGITS[] = "0123456789ABCDEF";   // escaped bytes of names

bool plainNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string encodeName(const std::string& name) {
    if (name.empty()) return "@";
    std::string out;
    for (unsigned char c : name) {
        if (plainNameByte(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += NAME_HEX_DIGITS[c >> 4];
            out += NAME_HEX_DIGITS[c & 15];
        }
    }
    return out;
}

bool decodeName(const std::string& text, std::string* name) {
    name->clear();
    if (text == "@") return true;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (plainNameByte(c)) {
            *name += static_cast<char>(c);
            continue;
        }
        if (c != '%' || i + 2 >= text.size()) return false;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        *name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return !name->empty() && name->size() <= MAX_SETTINGS_NAME_LENGTH;
}

bool parseDword(const std::string& text, std::vector<BYTE>* data) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    if (number > 0xFFFFFFFFu) return false;
    data->resize(4);
    for (int i = 0; i < 4; ++i) (*data)[i] = static_cast<BYTE>(number >> (8 * i));
    return true;
}

bool parseHex(const std::string& text, std::vector<BYTE>* data) {
    if (text.size() % 2 != 0 || text.size() / 2 > MAX_SETTINGS_VALUE_SIZE) return false;
    data->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        data->push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

std::vector<std::string> splitOnSpaces(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return fields;
        start = space + 1;
    }
}

bool parseLine(const std::string& line, StoredValue* value) {
    const std::vector<std::string> fields = splitOnSpaces(line);
    if (fields.size() < 2 || fields.size() > 3 || !decodeName(fields[0], &value->name)) return false;
    const std::string data = fields.size() == 3 ? fields[2] : std::string();
    if (fields[1] == "dword") {
        value->type = REG_DWORD;
        return parseDword(data, &value->data);
    }
    if (fields[1] == "binary") {
        value->type = REG_BINARY;
        return parseHex(data, &value->data);
    }
    return false;
}

void putValue(std::vector<StoredValue>& values, StoredValue value) {
    auto same = [&](const StoredValue& v) { return v.name == value.name; };
    values.erase(std::remove_if(values.begin(), values.end(), same), values.end());
    values.push_back(std::move(value));
}

}  // namespace

bool storableValue(const StoredValue& value) {
    if (value.name.size() > MAX_SETTINGS_NAME_LENGTH) return false;
    if (value.type == REG_DWORD) return value.data.size() == 4;
    return value.type == REG_BINARY && value.data.size() <= MAX_SETTINGS_VALUE_SIZE;
}

std::vector<StoredValue> parseSettingsFile(const std::string& text) {
    std::vector<StoredValue> values;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;   // what follows the last line feed was cut off
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        StoredValue value;
        if (parseLine(line, &value)) putValue(values, std::move(value));
    }
    return values;
}

std::string formatSettingsFile(const std::vector<StoredValue>& values) {
    std::string text = "# Zarnelo settings (read when the game starts, written whole when it closes)\n";
    for (const StoredValue& value : values) {
        text += encodeName(value.name);
        if (value.type == REG_DWORD) {
            uint32_t number = 0;
            for (int i = 0; i < 4; ++i) number |= static_cast<uint32_t>(value.data[i]) << (8 * i);
            text += " dword " + std::to_string(number);
        } else {
            text += " binary";
            if (!value.data.empty()) text += ' ';
            for (BYTE b : value.data) {
                text += HEX_DIGITS[b >> 4];
                text += HEX_DIGITS[b & 15];
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace platform
