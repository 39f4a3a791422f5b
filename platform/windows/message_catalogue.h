// One compiled GNU gettext catalogue (a .mo image), read in place: its translations, its
// plural rule and the language its header names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/windows/plural_formula.h"

namespace platform::windows {

class MessageCatalogue {
public:
    // The catalogue in bytes that outlive it, or nothing when they are not a whole .mo image.
    static std::optional<MessageCatalogue> read(const unsigned char* bytes, size_t size);

    // The translation of english, or null when the catalogue has none (or an empty one).
    const char* find(const char* english) const;
    // The translation of a text with a count, in the language's form for count; null when
    // the catalogue has none.
    const char* findPlural(const char* singular, unsigned long count) const;
    // The Language: field of the header ("ar"), or "" when it has none.
    const std::string& language() const { return languageName; }

    // The messages in their sorted order, the header (the empty text) among them: the original
    // text of each ("singular\0plural" for a text with a count) and its length in bytes.
    uint32_t messageCount() const { return count; }
    const char* originalAt(uint32_t index) const;
    uint32_t originalLengthAt(uint32_t index) const;

private:
    MessageCatalogue(const unsigned char* bytes, size_t size, bool swapped, uint32_t count, uint32_t originals,
                     uint32_t translations);

    uint32_t word(size_t offset) const;
    // The string of a table entry (length, offset), or null when it lies outside the image.
    const char* entry(uint32_t table, uint32_t index, uint32_t* length) const;
    // The index of english among the sorted originals, or -1.
    long indexOf(const char* english) const;

    const unsigned char* bytes;
    size_t size;
    bool swapped;           // written on a machine of the other byte order
    uint32_t count;         // strings
    uint32_t originals;     // offset of the table of the original strings
    uint32_t translations;  // offset of the table of their translations
    std::string languageName;
    PluralFormula plural = PluralFormula::fromHeaderValue("");
};

}  // namespace platform::windows
