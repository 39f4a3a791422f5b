// Reads a .mo image: a header of 32-bit words, two tables of (length, offset) pairs, the
// originals sorted by their bytes, and the strings, each ending in a zero byte. A text with
// a count is stored as "singular\0plural" with its forms "form0\0form1\0...".
#include "platform/windows/message_catalogue.h"

#include <cstring>

namespace platform::windows {

namespace {

constexpr uint32_t MAGIC = 0x950412de;
constexpr uint32_t MAGIC_SWAPPED = 0xde120495;
constexpr size_t HEADER_WORDS = 5;   // magic, revision, count, originals, translations

uint32_t readWord(const unsigned char* at, bool swapped) {
    const uint32_t little = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
    const uint32_t big = uint32_t(at[3]) | uint32_t(at[2]) << 8 | uint32_t(at[1]) << 16 | uint32_t(at[0]) << 24;
    return swapped ? big : little;
}

// The value of one "Name: value" line of the header, or "".
std::string headerField(const char* header, const char* name) {
    const size_t nameLength = std::strlen(name);
    for (const char* line = header; line != nullptr && *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length > nameLength + 1 && std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            const char* value = line + nameLength + 1;
            while (*value == ' ') ++value;
            return std::string(value, static_cast<size_t>(line + length - value));
        }
        line = end != nullptr ? end + 1 : nullptr;
    }
    return {};
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::read(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr || size < HEADER_WORDS * 4) return std::nullopt;
    const uint32_t magic = readWord(bytes, false);
    if (magic != MAGIC && magic != MAGIC_SWAPPED) return std::nullopt;
    const bool swapped = magic == MAGIC_SWAPPED;
    const uint32_t count = readWord(bytes + 8, swapped);
    const uint32_t originals = readWord(bytes + 12, swapped);
    const uint32_t translations = readWord(bytes + 16, swapped);
    const uint64_t tableBytes = uint64_t(count) * 8;
    if (originals + tableBytes > size || translations + tableBytes > size) return std::nullopt;
    MessageCatalogue catalogue(bytes, size, swapped, count, originals, translations);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (catalogue.entry(originals, i, &length) == nullptr || catalogue.entry(translations, i, &length) == nullptr) {
            return std::nullopt;
        }
    }
    return catalogue;
}

MessageCatalogue::MessageCatalogue(const unsigned char* bytes, size_t size, bool swapped, uint32_t count,
                                   uint32_t originals, uint32_t translations)
    : bytes(bytes), size(size), swapped(swapped), count(count), originals(originals), translations(translations) {
    // The header is the translation of the empty text, the first of the sorted originals.
    uint32_t length = 0;
    const char* first = count > 0 ? entry(originals, 0, &length) : nullptr;
    if (first != nullptr && *first == '\0') {
        const char* header = entry(translations, 0, &length);
        languageName = headerField(header, "Language");
        plural = PluralFormula::fromHeaderValue(headerField(header, "Plural-Forms"));
    }
}

uint32_t MessageCatalogue::word(size_t offset) const { return readWord(bytes + offset, swapped); }

const char* MessageCatalogue::entry(uint32_t table, uint32_t index, uint32_t* length) const {
    const size_t at = size_t(table) + size_t(index) * 8;
    *length = word(at);
    const uint32_t offset = word(at + 4);
    // The string and the zero byte after it lie inside the image.
    if (uint64_t(offset) + *length >= size || bytes[offset + *length] != '\0') return nullptr;
    return reinterpret_cast<const char*>(bytes + offset);
}

const char* MessageCatalogue::originalAt(uint32_t index) const {
    uint32_t length = 0;
    return index < count ? entry(originals, index, &length) : nullptr;
}

uint32_t MessageCatalogue::originalLengthAt(uint32_t index) const {
    uint32_t length = 0;
    return index < count && entry(originals, index, &length) != nullptr ? length : 0;
}

long MessageCatalogue::indexOf(const char* english) const {
    long low = 0;
    long high = static_cast<long>(count) - 1;
    while (low <= high) {
        const long middle = low + (high - low) / 2;
        uint32_t length = 0;
        // A plural's original compares by its singular, the part before its zero byte.
        const int order = std::strcmp(entry(originals, static_cast<uint32_t>(middle), &length), english);
        if (order == 0) return middle;
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

const char* MessageCatalogue::find(const char* english) const {
    if (english == nullptr || *english == '\0') return nullptr;
    const long index = indexOf(english);
    if (index < 0) return nullptr;
    uint32_t length = 0;
    const char* translation = entry(translations, static_cast<uint32_t>(index), &length);
    return length > 0 ? translation : nullptr;
}

const char* MessageCatalogue::findPlural(const char* singular, unsigned long count) const {
    if (singular == nullptr || *singular == '\0') return nullptr;
    const long index = indexOf(singular);
    if (index < 0) return nullptr;
    uint32_t length = 0;
    const char* forms = entry(translations, static_cast<uint32_t>(index), &length);
    const char* end = forms + length;
    // Walk to the wanted form; a catalogue with fewer forms than its rule has none to give.
    const char* form = forms;
    for (unsigned long wanted = plural.formFor(count); wanted > 0; --wanted) {
        form += std::strlen(form) + 1;
        if (form >= end) return nullptr;
    }
    return *form != '\0' ? form : nullptr;
}

}  // namespace platform::windows
