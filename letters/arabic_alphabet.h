// The 28 letters of the Arabic alphabet and which of them never join forward.
#pragma once

#include <cstdint>

#include "letters/alphabet.h"

class ArabicAlphabet : public Alphabet {
public:
    void getLetters(Letter* out) override;
    int numLetters() override;
    // alif, daal, dhaal, raa, zaa and waaw join only to the letter before them.
    bool isNonConnecting(uint16_t code) const;
};
