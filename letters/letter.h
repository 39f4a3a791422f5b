// One row of the letter table, and the letter forms carried as their menu command numbers.
#pragma once

#include <cstdint>

struct Letter {
    uint32_t code;     // Unicode code point, 1575..1610
    const char* name;  // transliterated name; points into the constant table
};

typedef uint32_t LetterForm;
enum : LetterForm {
    LETTER_FORM_INITIAL = 9030,
    LETTER_FORM_MEDIAL = 9031,
    LETTER_FORM_FINAL = 9032,
    LETTER_FORM_ISOLATED = 9033,
};
