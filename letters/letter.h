// One row of the letter table; the letter forms are carried as their menu command numbers.
#pragma once

#include <cstdint>

#include "common/numbers.h"

struct Letter {
    uint32_t code;     // Unicode code point, 1575..1610
    const char* name;  // transliterated name; points into the constant table
};
