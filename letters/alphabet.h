// The abstract alphabet a board deals from.
#pragma once

#include "letters/letter.h"

class Alphabet {
public:
    virtual void getLetters(Letter* out) = 0;   // copies every row, in table order
    virtual int numLetters() = 0;
    virtual ~Alphabet() = default;
};
